/*
 * Tries the possible folders in a fixed order and writes the first that applies. It only builds
 * the path: the chosen folder is neither created nor checked for write access.
 */
#include "qport/progfolder.h"

#include <pwd.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

static int fits(int n, size_t size)
{
    /* snprintf returns the full length it needed, without the terminator: a size of 10 holds 9
       characters, and a result of 10 means the path was cut. */
    return n >= 0 && (size_t)n < size;
}

static int has_file(const char* dir, const char* name)
{
    char p[4096];
    struct stat st;
    return fits(snprintf(p, sizeof p, "%s/%s", dir, name), sizeof p) && stat(p, &st) == 0;
}

static const char* account_home(void)
{
    /* The entry lives in storage that a later getpwuid may overwrite, so the caller copies the
       path at once. */
    const struct passwd* pw = getpwuid(getuid());
    return pw && pw->pw_dir && pw->pw_dir[0] == '/' ? pw->pw_dir : NULL;
}

int qport_program_folder(const char* install_folder, char* folder, size_t size)
{
    const char* home = getenv("QUILLON_HOME");
    /* An empty variable counts as unset. */
    if (home && *home)
        return fits(snprintf(folder, size, "%s", home), size) ? 0 : -1;
    if (install_folder &&
        (has_file(install_folder, "main.db") || has_file(install_folder, "types.db")))
        return fits(snprintf(folder, size, "%s", install_folder), size) ? 0 : -1;
    const char* data = getenv("XDG_DATA_HOME");
    int n;
    /* A relative XDG_DATA_HOME is invalid and must be ignored. */
    if (data && data[0] == '/')
        n = snprintf(folder, size, "%s/Quillon", data);
    else if ((home = getenv("HOME")) && *home)
        n = snprintf(folder, size, "%s/.local/share/Quillon", home);
    else if ((home = account_home()))
        /* A service or "env -i": the account's own home, as the shell would have set HOME. */
        n = snprintf(folder, size, "%s/.local/share/Quillon", home);
    else
        return -1;
    return fits(n, size) ? 1 : -1;
}
