#pragma once
// The lines of the simulator that the fixture started (devsim.sh): its first serial port as a
// Wine COM port, and its network line.
#include <fstream>
#include <string>

inline std::string DevsimLine(const char* file)
{
    std::ifstream in(std::string(QUILLON_TEST_DEVSIM_DIR) + "/" + file);
    std::string line;
    std::getline(in, line);
    return line;
}

inline std::string DevsimCom() { return DevsimLine("com.txt"); }
inline std::string DevsimRtuTcp() { return DevsimLine("rtu-tcp.txt"); }
