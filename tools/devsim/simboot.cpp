/*
 * Plays a device's boot loader on an image of its pages in memory. Feed gathers the received bytes
 * in FPending, cuts off each request as soon as RequestLength says it is whole, and has Answer
 * carry it out on FPages. Page requests are checked by PageRequestOk first. The faults in FConfig
 * silence, shorten or refuse answers.
 */
#include "simboot.h"

#include <algorithm>
#include <cstring>

namespace {
const uint8_t Hello[16] = {0xFF, 'T', 'A', 'L', 'V', 'O', ' ', 'B',
                           'O',  'O', 'T', 'L', 'O', 'A', 'D', 0x00};
}

SimBootloader::SimBootloader(const SimBootConfig& config, uint8_t major, uint8_t minor,
                             uint16_t build)
    : FConfig(config), FPages(size_t(config.VerHi <= 1 ? 512 : 1024) * PageSize, 0xFF)
{
    // All pages start as 0xFF, the same as after an erase. Unless ErasedInfo is set, the info page
    // gets the version with the low byte of the build first: build 300 is stored as 0x2C, 0x01.
    if (!config.ErasedInfo) {
        uint8_t* info = FPages.data() + size_t(InfoPage()) * PageSize;
        info[0] = minor;
        info[1] = major;
        info[2] = uint8_t(build);
        info[3] = uint8_t(build >> 8);
    }
}

// FPending must not be empty. The first byte alone settles the length: page requests have a
// letter, two page bytes and two sum bytes, and 'W' has the page's data in between.
size_t SimBootloader::RequestLength() const
{
    switch (FPending.front()) {
    case 0xFF:
        return sizeof Hello;
    case 'S':
    case 'Q':
        return 3;
    case 'R':
    case 'E':
        return 5;
    case 'W':
        return 5 + PageSize;
    default:
        return 1; // an echo byte
    }
}

SimBytes SimBootloader::Feed(const SimBytes& bytes, uint32_t lineBaud, size_t& consumed)
{
    FPending.insert(FPending.end(), bytes.begin(), bytes.end());
    SimBytes answer;
    consumed = 0;
    // The empty test must come before RequestLength. An incomplete request waits for the next
    // call: an 'R' arriving as 3 and then 2 bytes consumes 0 and then 5.
    for (size_t len; !FPending.empty() && FPending.size() >= (len = RequestLength());) {
        const SimBytes request(FPending.begin(), FPending.begin() + long(len));
        FPending.erase(FPending.begin(), FPending.begin() + long(len));
        consumed += len;
        SimBytes a = Answer(request, lineBaud);
        // The request has been carried out by now, so a silent loader still writes and erases.
        if (FConfig.Faults.Silent || a.empty())
            continue;
        // Counts answers, not bytes: each of the next LoseByte answers that are not empty goes out
        // without its last byte.
        if (FConfig.Faults.LoseByte > 0) {
            --FConfig.Faults.LoseByte;
            a.pop_back();
        }
        answer.insert(answer.end(), a.begin(), a.end());
    }
    return answer;
}

bool SimBootloader::PageRequestOk(const SimBytes& q, uint16_t& page) const
{
    // The page number has ten bits: 2 and 5 give 517, which is refused where PageCount() is 512.
    // The sum covers everything between the letter and the two sum bytes, high byte first, here
    // 0x00 0x07.
    page = uint16_t((q[1] & 3) << 8 | q[2]);
    uint16_t sum = 0;
    for (size_t i = 1; i + 2 < q.size(); ++i)
        sum = uint16_t(sum + q[i]);
    return page < PageCount() && q[q.size() - 2] == uint8_t(sum >> 8) &&
           q.back() == uint8_t(sum);
}

SimBytes SimBootloader::Answer(const SimBytes& q, uint32_t lineBaud)
{
    uint16_t page = 0;
    switch (q[0]) {
    case 0xFF: {
        if (!std::equal(q.begin(), q.end(), Hello))
            return {};
        SimBytes a{uint8_t(FConfig.Serial >> 24), uint8_t(FConfig.Serial >> 16),
                   uint8_t(FConfig.Serial >> 8), uint8_t(FConfig.Serial)};
        a.insert(a.end(), FConfig.Name.begin(), FConfig.Name.end());
        a.insert(a.end(), {0, FConfig.VerHi, FConfig.VerLo});
        if (a.size() < sizeof Hello)
            a.resize(sizeof Hello, 0); // the answer has 16 bytes whatever the name's length
        return a;
    }
    case 'S': {
        // The third byte must be the complement of the second: 3 goes with 0xFC. Anything else
        // gets no answer.
        const bool known = q[1] == 3 || q[1] == 7 || q[1] == 11;
        return known && q[2] == uint8_t(~q[1]) ? SimBytes{'O'} : SimBytes{};
    }
    case 'Q':
        FQuit = q[1] == 'Q' && q[2] == 'Q';
        return {};
    case 'R': {
        // A faulty read is met with silence, while a faulty write or erase gets an answer that
        // says so.
        if (!PageRequestOk(q, page))
            return {};
        SimBytes a(Page(page), Page(page) + PageSize);
        uint16_t sum = 0;
        for (uint8_t b : a)
            sum = uint16_t(sum + b);
        a.insert(a.end(), {uint8_t(sum >> 8), uint8_t(sum)});
        return a;
    }
    case 'W':
        // A refused page keeps its contents, and neither FWrites nor FWriteBaud changes.
        if (!PageRequestOk(q, page) || FConfig.Faults.RefusePages.count(page))
            return {'F', 'E'};
        // The data replaces the page whatever it held; no erase is needed before it.
        std::memcpy(FPages.data() + size_t(page) * PageSize, q.data() + 3, PageSize);
        FWriteBaud = lineBaud;
        ++FWrites;
        return {'F', 'O'};
    case 'E':
        if (!PageRequestOk(q, page) || FConfig.Faults.RefusePages.count(page))
            return {'E'};
        std::fill_n(FPages.begin() + long(page) * long(PageSize), PageSize, uint8_t(0xFF));
        ++FErases;
        return {'O'};
    default:
        if (FConfig.Faults.NoEcho)
            return {};
        return {uint8_t(q[0] + 1)};
    }
}
