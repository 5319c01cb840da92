// Splitting what a listener hears into frames by length and CRC, however the bytes arrive.
#include "mbsniff.h"
#include "scriptedline.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Turns each callback into one line of text, so that whole runs compare as vectors of strings and
// a mismatch prints the bytes.
struct Heard
{
    std::vector<std::string> frames; // "outcome:bytes"

    // The ctx is the Heard handed to mb_sniff_feed and mb_sniff_quiet. The bytes are turned into
    // text before returning, so the data pointer is not kept.
    static void Out(void* ctx, int outcome, const uint8_t* data, int len, int exception, int64_t)
    {
        std::string text = std::to_string(outcome) + ":";
        for (int i = 0; i < len; ++i)
            text += (i ? " " : "") + std::to_string(data[i]);
        if (exception)
            text += " ex" + std::to_string(exception);
        static_cast<Heard*>(ctx)->frames.push_back(text);
    }
};

// Must build its text just as Heard::Out does: decimal bytes with single spaces between, and
// nothing after the colon for an empty frame. It knows no exception codes, so expectations append
// " ex2" themselves.
std::string Text(int outcome, const Bytes& b)
{
    std::string text = std::to_string(outcome) + ":";
    for (size_t i = 0; i < b.size(); ++i)
        text += (i ? " " : "") + std::to_string(b[i]);
    return text;
}

// The same bytes, fed whole, one by one and in chunks of three, give the same frames.
std::vector<std::string> Split(const Bytes& stream)
{
    std::vector<std::string> first;
    for (size_t chunk : {stream.size(), size_t(1), size_t(3)}) {
        mb_sniffer s;
        // A new sniffer and a new Heard for every chunk size, so no pass inherits bytes or a
        // pending request from the one before.
        mb_sniff_init(&s);
        Heard heard;
        // Every chunk carries the same time, 1000, so cutting the stream adds no silence. The min
        // shortens the last chunk: 10 bytes in threes go in as 3, 3, 3 and 1.
        for (size_t at = 0; at < stream.size(); at += chunk)
            mb_sniff_feed(&s, stream.data() + at, int(std::min(chunk, stream.size() - at)), 1000,
                          Heard::Out, &heard);
        // The clock jumps 1,999,000 past the last bytes, well over the 500,000 given, so a request
        // still unanswered at the end is reported as a timeout.
        mb_sniff_quiet(&s, 2'000'000, 500'000, Heard::Out, &heard);
        if (first.empty())
            first = heard.frames;
        EXPECT_EQ(heard.frames, first) << "chunks of " << chunk;
    }
    return first;
}

Bytes Join(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

TEST(Sniffer, SplitsFramesThatFollowEachOtherWithoutSilence)
{
    const Bytes read = Framed({1, 3, 0, 0x20, 0, 2}), values = Framed({1, 3, 4, 0, 1, 0, 2});
    // The answer to function 16 repeats only the address and the register count, without the byte
    // count and the values.
    const Bytes write = Framed({2, 16, 0, 0x22, 0, 1, 2, 0, 5}), written = Framed({2, 16, 0, 0x22, 0, 1});
    const Bytes report = Framed({3, 17}), id = Framed({3, 17, 3, 'Q', 0xFF, 1});
    // 0x83 is function 3 with its top bit set, which marks an exception; the 2 is its code.
    const Bytes refused = Framed({1, 0x83, 2});
    // An answer of three registers is as long as a read request; the CRC tells them apart.
    const Bytes looksLikeARequest = Framed({4, 3, 0, 0, 0, 3}), three = Framed({4, 3, 6, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(Split(Join({read, values, write, written, report, id, read, refused, looksLikeARequest, three})),
              (std::vector<std::string>{Text(MB_FRAME_REQUEST, read), Text(MB_FRAME_ANSWER, values),
                                        Text(MB_FRAME_REQUEST, write), Text(MB_FRAME_ANSWER, written),
                                        Text(MB_FRAME_REQUEST, report), Text(MB_FRAME_ANSWER, id),
                                        Text(MB_FRAME_REQUEST, read), Text(MB_FRAME_EXCEPTION, refused) + " ex2",
                                        Text(MB_FRAME_REQUEST, looksLikeARequest),
                                        Text(MB_FRAME_ANSWER, three)}));
}

TEST(Sniffer, NoiseDamageAndSilenceAreToldApart)
{
    const Bytes read = Framed({1, 3, 0, 0x20, 0, 1}), value = Framed({1, 3, 2, 0, 7});
    Bytes damaged = value;
    // Flipping the last CRC byte keeps the length right and makes the check fail for certain.
    damaged.back() ^= 0xFF;
    const Bytes other = Framed({5, 3, 0, 0, 0, 1});
    // The damaged answer still ends the wait for the first read: no timeout stands between it and
    // the next request.
    EXPECT_EQ(Split(Join({{0xFF, 0x00}, read, damaged, read, other, {0x42}})),
              (std::vector<std::string>{
                  Text(MB_FRAME_DISCARDED, {0xFF, 0x00}), Text(MB_FRAME_REQUEST, read),
                  Text(MB_FRAME_CRC_ERROR, damaged), Text(MB_FRAME_REQUEST, read),
                  // The next request comes before any answer: the first went unanswered.
                  Text(MB_FRAME_TIMEOUT, {}), Text(MB_FRAME_REQUEST, other),
                  Text(MB_FRAME_DISCARDED, {0x42}), Text(MB_FRAME_TIMEOUT, {})}));
}

} // namespace
