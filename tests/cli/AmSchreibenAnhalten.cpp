// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a command and sends it a signal in the middle of writing a file in
// place: its N-th pwrite waits (a seccomp user notification) until the
// signal has been sent, then goes on.
//   am-schreiben-anhalten SIGNAL N PROGRAMM [ARGUMENT...]
// Exits with the command's exit code, or 128 + the signal that ended it; 77
// where the notification can't be set up.

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs in the child before execv: the filter survives the exec, so the command and its own
// children inherit it. The result is the listener's descriptor, or -1.
int Zuhoerer()
{
    // System call numbers mean something only per architecture, so the arch is compared first: on
    // x86-64 the jump skips one instruction, the ALLOW, and any other architecture is let through.
    // A matching pwrite64 then falls into USER_NOTIF; other calls jump over it to the last ALLOW.
    sock_filter Regeln[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_pwrite64, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_USER_NOTIF),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog Programm{static_cast<unsigned short>(sizeof Regeln / sizeof Regeln[0]), Regeln};
    // Without this the kernel refuses a filter from an unprivileged process.
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
        return -1;
    return static_cast<int>(
        ::syscall(__NR_seccomp, SECCOMP_SET_MODE_FILTER, SECCOMP_FILTER_FLAG_NEW_LISTENER, &Programm));
}

void Senden(int Verbindung, int Kanal)
{
    // A stream socket carries a descriptor only along with at least one byte of real data.
    char Daten = 0;
    iovec Teil{&Daten, 1};
    alignas(cmsghdr) char Platz[CMSG_SPACE(sizeof(int))] = {};
    msghdr Nachricht{};
    Nachricht.msg_iov = &Teil;
    Nachricht.msg_iovlen = 1;
    Nachricht.msg_control = Platz;
    Nachricht.msg_controllen = sizeof Platz;
    cmsghdr* Kopf = CMSG_FIRSTHDR(&Nachricht);
    Kopf->cmsg_level = SOL_SOCKET;
    Kopf->cmsg_type = SCM_RIGHTS;
    Kopf->cmsg_len = CMSG_LEN(sizeof(int));
    std::memcpy(CMSG_DATA(Kopf), &Kanal, sizeof(int));
    (void)::sendmsg(Verbindung, &Nachricht, 0);
}

int Empfangen(int Verbindung)
{
    char Daten = 0;
    iovec Teil{&Daten, 1};
    alignas(cmsghdr) char Platz[CMSG_SPACE(sizeof(int))] = {};
    msghdr Nachricht{};
    Nachricht.msg_iov = &Teil;
    Nachricht.msg_iovlen = 1;
    Nachricht.msg_control = Platz;
    Nachricht.msg_controllen = sizeof Platz;
    // With a Kanal of -1 sendmsg sends nothing, so the child's exit shows here as end of file, a
    // result of 0.
    if (::recvmsg(Verbindung, &Nachricht, 0) <= 0)
        return -1;
    cmsghdr* Kopf = CMSG_FIRSTHDR(&Nachricht);
    if (Kopf == nullptr || Kopf->cmsg_type != SCM_RIGHTS)
        return -1;
    int Kanal = -1;
    std::memcpy(&Kanal, CMSG_DATA(Kopf), sizeof(int));
    return Kanal;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4)
        return 2;
    const int Signal = std::atoi(argv[1]);
    const int Nummer = std::atoi(argv[2]);
    int Paar[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, Paar) != 0)
        return 77;
    const pid_t Kind = ::fork();
    if (Kind == 0) {
        const int Kanal = Zuhoerer();
        Senden(Paar[1], Kanal);
        if (Kanal < 0)
            ::_exit(77);
        ::close(Kanal);
        ::execv(argv[3], argv + 3);
        std::perror(argv[3]);
        ::_exit(127);
    }
    ::close(Paar[1]);
    // The parent's copy of Paar[1] has to be closed by now, or a child that sent nothing would
    // leave this waiting forever.
    const int Kanal = Empfangen(Paar[0]);
    if (Kanal < 0) {
        std::fprintf(stderr, "no seccomp user notification here\n");
        ::waitpid(Kind, nullptr, 0);
        return 77;
    }
    int Gezaehlt = 0;
    for (;;) {
        pollfd Abfrage{Kanal, POLLIN, 0};
        if (::poll(&Abfrage, 1, -1) < 0 && errno == EINTR)
            continue;
        // A hangup is reported without being asked for, once no process uses the filter any more.
        if ((Abfrage.revents & POLLIN) == 0)
            break;
        // The kernel wants this structure zeroed before it fills it in.
        seccomp_notif Aufruf{};
        if (::ioctl(Kanal, SECCOMP_IOCTL_NOTIF_RECV, &Aufruf) != 0)
            continue;
        // Sent before the answer, while the caller still waits in its pwrite. With N = 2 the first
        // write is answered at once and the second finds the signal already there.
        if (++Gezaehlt == Nummer)
            ::kill(Kind, Signal);
        seccomp_notif_resp Antwort{};
        Antwort.id = Aufruf.id;
        // The kernel runs the call itself with its own arguments; error and val must stay 0 with
        // this flag.
        Antwort.flags = SECCOMP_USER_NOTIF_FLAG_CONTINUE;
        // Gone already where the signal cut the call short.
        (void)::ioctl(Kanal, SECCOMP_IOCTL_NOTIF_SEND, &Antwort);
    }
    int Status = 0;
    while (::waitpid(Kind, &Status, 0) < 0 && errno == EINTR) {
    }
    if (Gezaehlt < Nummer)
        std::fprintf(stderr, "only %d writes in place\n", Gezaehlt);
    // A command ended by SIGTERM (15) gives 143.
    return WIFEXITED(Status) ? WEXITSTATUS(Status) : 128 + WTERMSIG(Status);
}
