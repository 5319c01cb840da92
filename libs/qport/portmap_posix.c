/*
 * Turns COM numbers into device paths and holds ttys exclusively. qport_path chooses the map on
 * every call: the ports folder when it exists, otherwise a new scan of /dev. Nothing is cached, so
 * automatic numbers can shift when a device comes or goes. qport_present_ports asks qport_path for
 * each number in turn, and qport_probe uses the same exclusive open and close as real use does.
 */
#define _GNU_SOURCE
#include "qport/portmap.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

static int explicit_path(const char* ports_dir, int com_number, char* path, size_t size)
{
    char link[4096], target[4096];
    int n = snprintf(link, sizeof link, "%s/COM%d", ports_dir, com_number);
    if (n < 0 || (size_t)n >= sizeof link)
        return -1;
    /* readlink adds no terminator, so one byte is kept free for it. */
    ssize_t len = readlink(link, target, sizeof target - 1);
    if (len < 0) {
        /* A plain file or device node under the COM name is its own path. */
        struct stat st;
        if (lstat(link, &st) != 0)
            return -1;
        n = snprintf(path, size, "%s", link);
    } else {
        target[len] = '\0';
        /* A relative target counts from the ports folder, as the system itself would resolve the
           link. */
        n = target[0] == '/' ? snprintf(path, size, "%s", target)
                             : snprintf(path, size, "%s/%s", ports_dir, target);
    }
    return (n < 0 || (size_t)n >= size) ? -1 : 0;
}

/* ttyS ports exist as device nodes whether or not a UART sits behind them; a real one has a
 * driver and a port type other than 0 (unknown). */
static int real_ttyS(const char* name)
{
    char p[512];
    struct stat st;
    snprintf(p, sizeof p, "/sys/class/tty/%s/device/driver", name);
    if (stat(p, &st) != 0)
        return 0;
    snprintf(p, sizeof p, "/sys/class/tty/%s/type", name);
    FILE* f = fopen(p, "r");
    /* With a driver but no readable type, the port counts as real. */
    if (!f)
        return 1;
    int type = 0;
    int ok = fscanf(f, "%d", &type) == 1;
    fclose(f);
    return !ok || type != 0;
}

/* The order here sets the automatic numbering. automatic_path knows ttyS by its index 2, so that
   test must change if ttyS moves. */
static const char* const kinds[] = {"ttyUSB", "ttyACM", "ttyS", "ttyAMA", "rfcomm"};

/* Parses "<kind><number>"; returns the number or -1. */
static long kind_number(const char* name, const char* kind)
{
    size_t k = strlen(kind);
    if (strncmp(name, kind, k) != 0 || name[k] == '\0')
        return -1;
    char* end;
    long v = strtol(name + k, &end, 10);
    /* The number must reach the end of the name: for kind "ttyS", "ttyS4" gives 4 and "ttyS4x"
       gives -1. */
    return (*end == '\0' && v >= 0) ? v : -1;
}

static int cmp_long(const void* a, const void* b)
{
    long x = *(const long*)a, y = *(const long*)b;
    return (x > y) - (x < y);
}

static int automatic_path(int com_number, char* path, size_t size)
{
    int seen = 0;
    for (size_t k = 0; k < sizeof kinds / sizeof kinds[0]; ++k) {
        long numbers[QPORT_MAX_COM];
        size_t count = 0;
        DIR* dev = opendir("/dev");
        if (!dev)
            return -1;
        struct dirent* e;
        while ((e = readdir(dev)) != NULL && count < QPORT_MAX_COM) {
            long v = kind_number(e->d_name, kinds[k]);
            if (v < 0 || (k == 2 && !real_ttyS(e->d_name)))
                continue;
            numbers[count++] = v;
        }
        closedir(dev);
        /* readdir promises no order. Sorting by value puts ttyUSB2 before ttyUSB10. */
        qsort(numbers, count, sizeof numbers[0], cmp_long);
        /* With ttyUSB0, ttyUSB2 and ttyACM0 present, COM3 is past the two USB ports, so seen
           becomes 2; in the next kind the index is 3 - 2 - 1 = 0, which is ttyACM0. */
        if (com_number <= seen + (int)count) {
            int n = snprintf(path, size, "/dev/%s%ld", kinds[k], numbers[com_number - seen - 1]);
            return (n < 0 || (size_t)n >= size) ? -1 : 0;
        }
        seen += (int)count;
    }
    return -1;
}

int qport_path(const char* program_folder, int com_number, char* path, size_t size)
{
    if (com_number < 1 || com_number > QPORT_MAX_COM || !path || size == 0)
        return -1;
    if (program_folder && *program_folder) {
        char ports_dir[4096];
        int n = snprintf(ports_dir, sizeof ports_dir, "%s/ports", program_folder);
        struct stat st;
        if (n > 0 && (size_t)n < sizeof ports_dir && stat(ports_dir, &st) == 0 &&
            S_ISDIR(st.st_mode))
            return explicit_path(ports_dir, com_number, path, size);
    }
    return automatic_path(com_number, path, size);
}

int qport_present_ports(const char* program_folder, int* numbers, int max)
{
    int count = 0;
    char path[4096];
    for (int com = 1; com <= QPORT_MAX_COM; ++com)
        if (qport_path(program_folder, com, path, sizeof path) == 0) {
            /* With max 0 numbers is not touched, so a call can just count. */
            if (count < max)
                numbers[count] = com;
            ++count;
        }
    return count;
}

int qport_open_exclusive(const char* path)
{
    int fd;
    /* O_NONBLOCK keeps the open from waiting for a carrier, and O_NOCTTY keeps the tty from
       becoming the controlling terminal. */
    do
        fd = open(path, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return -1;
    if (!isatty(fd)) {
        close(fd);
        errno = ENOTTY;
        return -1;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        /* Saved first, because close may change errno. */
        int e = errno;
        close(fd);
        errno = (e == EWOULDBLOCK) ? EBUSY : e;
        return -1;
    }
    (void)ioctl(fd, TIOCEXCL); /* keeps out programs that do not flock; root passes anyway */
    return fd;
}

void qport_close(int fd)
{
    if (fd < 0)
        return;
    (void)ioctl(fd, TIOCNXCL);
    close(fd);
}

int qport_probe(const char* path)
{
    const int fd = qport_open_exclusive(path);
    /* EBUSY comes either from open, when the tty is marked exclusive, or from the refused flock. */
    if (fd < 0)
        return errno == EBUSY ? QPORT_BUSY : errno == ENOTTY ? QPORT_NOT_SERIAL : QPORT_MISSING;
    qport_close(fd);
    return QPORT_FREE;
}
