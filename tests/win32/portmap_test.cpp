// The port map on Windows: the system's COM names, as the system lists them.
#include "devsimlines.h"
#include "qport/portmap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

TEST(WinPortMap, TheRegisteredPortIsPresentAndMapsToItsDeviceName)
{
    ASSERT_EQ(DevsimCom(), "COM" + std::to_string(QUILLON_TEST_COM));
    std::vector<int> ports(QPORT_MAX_COM);
    const int count = qport_present_ports(nullptr, ports.data(), int(ports.size()));
    ASSERT_GE(count, 1);
    ports.resize(count);
    EXPECT_TRUE(std::is_sorted(ports.begin(), ports.end()));
    EXPECT_NE(std::find(ports.begin(), ports.end(), QUILLON_TEST_COM), ports.end());

    char path[64];
    ASSERT_EQ(qport_path(nullptr, QUILLON_TEST_COM, path, sizeof path), 0);
    EXPECT_EQ(std::string(path), "\\\\.\\COM" + std::to_string(QUILLON_TEST_COM));
    // Every port listed maps, and one that is not listed does not.
    for (int com = 1; com <= QPORT_MAX_COM; ++com) {
        const bool listed = std::find(ports.begin(), ports.end(), com) != ports.end();
        EXPECT_EQ(qport_path(nullptr, com, path, sizeof path) == 0, listed) << "COM" << com;
    }
}

TEST(WinPortMap, RefusesNumbersOutOfRangeAndShortBuffers)
{
    char path[64];
    EXPECT_EQ(qport_path(nullptr, 0, path, sizeof path), -1);
    EXPECT_EQ(qport_path(nullptr, QPORT_MAX_COM + 1, path, sizeof path), -1);
    EXPECT_EQ(qport_path(nullptr, QUILLON_TEST_COM, path, 6), -1);
}
