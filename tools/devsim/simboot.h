#pragma once
// The bootloader of a simulated device: it takes the loader's requests as a byte stream and
// keeps the pages it is given, the info page included, until the device leaves it.
#include <QByteArray>

#include <cstdint>
#include <set>
#include <vector>

using SimBytes = std::vector<uint8_t>;

struct SimBootFaults
{
    bool Silent = false;            // never answers: the device did not reach its bootloader
    std::set<uint16_t> RefusePages; // writes and erases of these pages are not acknowledged
    int LoseByte = 0;               // this many answers, from the next on, lose their last byte
    bool NoEcho = false;            // answers the hello but no echo byte: it never connects
};

struct SimBootConfig
{
    uint32_t Serial = 0x00123456;
    QByteArray Name = "KVBOOTSIM"; // up to 9 characters fit the 16 bytes of the hello's answer
    uint8_t VerHi = 2, VerLo = 0;  // major 0 or 1: 512 pages, else 1024
    bool ErasedInfo = false;       // the info page starts erased instead of holding the version
    SimBootFaults Faults;
};

class SimBootloader
{
public:
    static constexpr size_t PageSize = 256;

    // Starts with the firmware version the device runs (minor, major BCD; build).
    SimBootloader(const SimBootConfig& config, uint8_t major, uint8_t minor, uint16_t build);

    // Bytes heard on the line at lineBaud; returns the answer to the requests they complete.
    // consumed tells how many request bytes those were.
    SimBytes Feed(const SimBytes& bytes, uint32_t lineBaud, size_t& consumed);
    // A pause on the line: a half-heard request is forgotten.
    void Idle() { FPending.clear(); }

    bool QuitSeen() const { return FQuit; }
    // The device starts its bootloader again: the pages are as it left them.
    void Restart()
    {
        FQuit = false;
        FPending.clear();
    }
    unsigned PageCount() const { return unsigned(FPages.size() / PageSize); }
    unsigned InfoPage() const { return PageCount() - 5; }
    const uint8_t* Page(unsigned index) const { return FPages.data() + size_t(index) * PageSize; }
    // The line speed of the last page written; shows what speed the loader programmed at.
    uint32_t WriteBaud() const { return FWriteBaud; }
    unsigned PagesWritten() const { return FWrites; }
    unsigned PagesErased() const { return FErases; }
    SimBootFaults& Faults() { return FConfig.Faults; }

private:
    // Length of the request at the head of the pending bytes, 0 when not known yet.
    size_t RequestLength() const;
    SimBytes Answer(const SimBytes& request, uint32_t lineBaud);
    bool PageRequestOk(const SimBytes& request, uint16_t& page) const;

    SimBootConfig FConfig;
    std::vector<uint8_t> FPages;
    SimBytes FPending;
    bool FQuit = false;
    uint32_t FWriteBaud = 0;
    unsigned FWrites = 0, FErases = 0;
};
