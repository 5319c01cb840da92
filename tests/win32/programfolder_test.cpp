// Where the libraries find the program folder on Windows, with paths that are not ASCII: UTF-8
// inside, UTF-16 at the Win32 calls.
#include "qport/modfolder.h"
#include "qport/progfolder.h"

#include <gtest/gtest.h>

#include <string>
#include <windows.h>

namespace {

// Each UTF-16 unit comes from at least one UTF-8 byte, so the byte count plus one for the
// terminator is room enough. With length -1 the call counts the terminator too, and the 1 is taken
// off again: "ü" has 2 bytes, the buffer 3 units, the call returns 2 and the string keeps 1.
std::wstring Wide(const std::string& utf8)
{
    std::wstring w(utf8.size() + 1, L'\0');
    w.resize(MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, w.data(), int(w.size())) - 1);
    return w;
}

// Sets variables for one test and puts the old values back.
class Variables
{
public:
    // The name is kept as a pointer and read again in the destructor, so it must outlive this
    // object; the tests pass literals. A variable that was set but empty also gives n = 0 and is
    // then removed at the end, not set to empty.
    void Set(const wchar_t* name, const wchar_t* value)
    {
        wchar_t old[4096];
        const DWORD n = GetEnvironmentVariableW(name, old, 4096);
        FSaved.push_back({name, n ? std::wstring(old, n) : std::wstring(), n != 0});
        SetEnvironmentVariableW(name, value);
    }
    // Goes backwards so that a name set twice ends with the value it had before the first Set. A
    // null value deletes the variable.
    ~Variables()
    {
        for (auto it = FSaved.rbegin(); it != FSaved.rend(); ++it)
            SetEnvironmentVariableW(it->name, it->had ? it->value.c_str() : nullptr);
    }

private:
    struct Saved
    {
        const wchar_t* name;
        std::wstring value;
        bool had;
    };
    std::vector<Saved> FSaved;
};

// The bytes are written out so that the source file's encoding does not matter. A \x escape takes
// in as many hex digits as follow; here it ends because r and l are not hex digits.
const std::string Umlauts = "C:\\Users\\J\xC3\xBCrgen M\xC3\xB6ller"; // Jürgen Möller

// The expected status is 0 when the given or named folder itself is used, and 1 when the user's
// local data folder takes its place.
std::string Folder(const char* install, int expected)
{
    char folder[1024];
    EXPECT_EQ(qport_program_folder(install, folder, sizeof folder), expected);
    return folder;
}

TEST(WinProgramFolder, HomeVariableWins)
{
    Variables v;
    v.Set(L"QUILLON_HOME", Wide(Umlauts + "\\Quillon").c_str());
    EXPECT_EQ(Folder(nullptr, 0), Umlauts + "\\Quillon");
}

TEST(WinProgramFolder, PortableFolderKeepsItsFilesElseTheUsersLocalData)
{
    Variables v;
    // Removed for this test, because a home variable set on the machine would win over both cases
    // below.
    v.Set(L"QUILLON_HOME", nullptr);
    v.Set(L"LOCALAPPDATA", Wide(Umlauts + "\\AppData\\Local").c_str());

    wchar_t temp[MAX_PATH];
    ASSERT_GT(GetTempPathW(MAX_PATH, temp), 0u);
    char tempUtf8[MAX_PATH * 4];
    WideCharToMultiByte(CP_UTF8, 0, temp, -1, tempUtf8, sizeof tempUtf8, nullptr, nullptr);
    // GetTempPathW ends its path with a backslash, so the name is simply appended. The process id
    // keeps runs at the same time from sharing a folder.
    const std::string install =
        std::string(tempUtf8) + "Quillon portable \xC3\xA4\xC3\xB6\xC3\xBC" + std::to_string(GetCurrentProcessId());
    ASSERT_TRUE(CreateDirectoryW(Wide(install).c_str(), nullptr));

    // Without its own catalogue the folder is an installation that must not be written to.
    EXPECT_EQ(Folder(install.c_str(), 1), Umlauts + "\\AppData\\Local\\Quillon");

    // An empty types.db is enough to turn the same folder into a portable one: its presence
    // counts, not its content.
    const std::wstring types = Wide(install + "\\types.db");
    HANDLE f = CreateFileW(types.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(f, INVALID_HANDLE_VALUE);
    CloseHandle(f);
    EXPECT_EQ(Folder(install.c_str(), 0), install);

    // The file goes first, since RemoveDirectoryW removes only empty folders.
    DeleteFileW(types.c_str());
    RemoveDirectoryW(Wide(install).c_str());
}

TEST(WinProgramFolder, TooSmallABufferIsRefused)
{
    Variables v;
    v.Set(L"QUILLON_HOME", L"C:\\a rather long folder name");
    char folder[8];
    EXPECT_EQ(qport_program_folder(nullptr, folder, sizeof folder), -1);
}

TEST(WinModuleFolder, IsTheFolderOfTheModuleThatHoldsTheCode)
{
    char folder[1024];
    // The address of a function compiled into this test stands for its module, so the answer must
    // be the folder of the running executable, worked out again below from GetModuleFileNameW.
    ASSERT_EQ(qport_module_folder(reinterpret_cast<const void*>(&Folder), folder, sizeof folder), 0);
    EXPECT_STREQ(qport_base_name(folder), "tests");
    wchar_t exe[MAX_PATH];
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    char exeUtf8[MAX_PATH * 4];
    WideCharToMultiByte(CP_UTF8, 0, exe, -1, exeUtf8, sizeof exeUtf8, nullptr, nullptr);
    std::string expected = exeUtf8;
    expected.resize(expected.rfind('\\'));
    EXPECT_EQ(folder, expected);

    // A writable array, because the cut shortens the path in place.
    char path[] = "C:\\Program Files\\Quillon\\Firmwares";
    EXPECT_STREQ(qport_base_name(path), "Firmwares");
    ASSERT_EQ(qport_cut_base_name(path), 0);
    EXPECT_STREQ(path, "C:\\Program Files\\Quillon");
    // Without a separator there is no parent folder to cut back to.
    char bare[] = "Firmwares";
    EXPECT_EQ(qport_cut_base_name(bare), -1);
}

} // namespace
