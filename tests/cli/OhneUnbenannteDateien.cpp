// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a command as on a file system that has no unnamed files: every open
// with O_TMPFILE fails with EOPNOTSUPP, which is what such a file system
// answers.
//   ohne-unbenannte-dateien PROGRAMM [ARGUMENT...]
// Exits 77 where the filter can't be set up or has no effect.

#include <cerrno>
#include <cstddef>
#include <cstdio>

#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    constexpr unsigned Unbenannt = O_TMPFILE & ~O_DIRECTORY;
    sock_filter Regeln[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_openat, 2, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_open, 3, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        // openat: the flags are the third argument (its low half), open: the second.
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])),
        BPF_JUMP(BPF_JMP | BPF_JA, 1, 0, 0),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[1])),
        BPF_STMT(BPF_ALU | BPF_AND | BPF_K, Unbenannt),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, Unbenannt, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EOPNOTSUPP),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog Programm{static_cast<unsigned short>(sizeof Regeln / sizeof Regeln[0]), Regeln};
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &Programm) != 0) {
        std::perror("seccomp");
        return 77;
    }
    const int Probe = ::open("/tmp", O_TMPFILE | O_RDWR, 0600);
    if (Probe >= 0 || errno != EOPNOTSUPP) {
        std::fprintf(stderr, "O_TMPFILE still works\n");
        return 77;
    }
    ::execv(argv[1], argv + 1);
    std::perror(argv[1]);
    return 127;
}
