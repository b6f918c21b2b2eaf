#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Every system call of the filter's way to its target, failed at each of its
occurrences in a clean run (strace's fault injection), and separately
interrupted there by SIGTERM and SIGKILL.

The calls and their occurrences come from a trace of a clean run of each
case: a new target, a replaced file and a file written in place (it has a
second hard link), on one processor, where the filter starts no threads,
and with its threads. Each run then checks what the user is promised:
- the target holds the old text or the new one whole, or is absent when it
  was new; the second link sees the same;
- nothing else is left beside it, nor in TMPDIR (but an old text that the
  message says it left there);
- the exit status is 0 exactly when the target holds the new text (after a
  signal: 0 only then);
- a failure's message is the program's own, names the file (the target, or
  the input where reading it failed) and gives a German cause.
SIGKILL can't be caught: what it may leave (a new file that isn't whole, an
in-place copy cut short, the named temporary between linkat and renameat) is
counted apart and doesn't fail the table.

Usage: Fehlereinspeisung.py PROGRAMM [--schnell]
"""

import collections
import concurrent.futures
import os
import re
import shutil
import subprocess
import sys
import tempfile

STRACE = shutil.which("strace")
PROZESSOREN = sorted(os.sched_getaffinity(0))[:4]
VORSILBE = b"quadratschrift-cli: "

# The errors that fit each call; every call also gets EIO and EINTR.
FEHLER_DER_AUFRUFE = {
    "write": ["ENOSPC", "EDQUOT", "EFBIG"],
    "pwrite64": ["ENOSPC", "EDQUOT", "EFBIG"],
    "fallocate": ["ENOSPC", "EDQUOT", "EFBIG", "EOPNOTSUPP"],
    "ftruncate": ["EFBIG", "EPERM", "ENOSPC"],
    "fsync": ["ENOSPC", "EDQUOT"],
    "fdatasync": ["ENOSPC", "EDQUOT"],
    "openat": ["EACCES", "EPERM", "ENOSPC", "EDQUOT", "EMFILE", "ENOMEM", "EROFS"],
    "open": ["EACCES", "EPERM", "ENOSPC", "EDQUOT", "EMFILE", "ENOMEM"],
    "linkat": ["EACCES", "EPERM", "ENOSPC", "EDQUOT", "EMLINK"],
    "renameat": ["EACCES", "EPERM", "ENOSPC", "EBUSY", "EXDEV"],
    "renameat2": ["EACCES", "EPERM", "ENOSPC", "EBUSY", "EXDEV"],
    "unlinkat": ["EACCES", "EPERM", "EBUSY"],
    "fchmod": ["EPERM", "EROFS"],
    "fchown": ["EPERM", "EROFS"],
    "fsetxattr": ["EPERM", "ENOSPC", "EDQUOT", "EOPNOTSUPP"],
    "fgetxattr": ["ENOMEM", "ERANGE"],
    "flistxattr": ["ENOMEM", "ERANGE"],
    "read": ["ENOMEM"],
    "pread64": ["ENOMEM"],
    "mmap": ["ENOMEM", "EACCES"],
    "fcntl": ["ENOLCK", "EACCES", "EMFILE"],
    "ioctl": ["ENOTTY", "EPERM"],
    "newfstatat": ["ENOMEM", "EACCES"],
    "fstat": ["ENOMEM"],
    "statx": ["ENOMEM"],
    "readlinkat": ["ENOMEM", "EACCES"],
    "readlink": ["ENOMEM", "EACCES"],
    "close": [],
}
SIGNALE = ["SIGTERM", "SIGKILL"]

ALT = b"alter Text\r\n" * 3


def Text(Groesse):
    Zeile = b"ABCDEFGHIKLMNOPQRSTUVWXYZ" * 3 + b"\n"
    return Zeile * (Groesse // len(Zeile) + 1)


class Fall:
    def __init__(self, Name, Vorhanden, Verknuepft, Attribute=False, Faeden=False):
        self.Name, self.Vorhanden, self.Verknuepft, self.Attribute = Name, Vorhanden, Verknuepft, Attribute
        self.Faeden = Faeden

    def Einrichten(self, Ordner):
        os.makedirs(os.path.join(Ordner, "ziel"))
        os.makedirs(os.path.join(Ordner, "lager"))
        Ziel = os.path.join(Ordner, "ziel", "aus.txt")
        if self.Vorhanden:
            with open(Ziel, "wb") as d:
                d.write(ALT)
        if self.Verknuepft:
            os.link(Ziel, os.path.join(Ordner, "ziel", "zweit.txt"))
        if self.Attribute:
            os.setxattr(Ziel, "user.herkunft", b"Einspeisung")
            subprocess.run(["setfacl", "-m", "u:nobody:r", Ziel], check=True)
        return Ziel


FAELLE = [Fall("neu", False, False), Fall("ersetzt", True, False), Fall("an Ort", True, True)]
if shutil.which("setfacl"):
    FAELLE += [Fall("ersetzt, mit Liste und Attribut", True, False, True),
               Fall("an Ort, mit Liste und Attribut", True, True, True)]
# With the writing thread and those that compute beside the run, on up to
# four processors, where there are two.
if len(PROZESSOREN) >= 2:
    FAELLE += [Fall("neu, Threads", False, False, Faeden=True), Fall("ersetzt, Threads", True, False, Faeden=True),
               Fall("an Ort, Threads", True, True, Faeden=True)]


def Umgebung(Ordner):
    u = dict(os.environ)
    u["TMPDIR"] = os.path.join(Ordner, "lager")
    u["LC_ALL"] = "C"
    # LeakSanitizer can't run under strace, in the sanitizer build.
    u["ASAN_OPTIONS"] = (u.get("ASAN_OPTIONS", "") + ":detect_leaks=0").lstrip(":")
    return u


def Starten(Programm, Eingabe, Ordner, Vorne=(), Faeden=False):
    Ziel = os.path.join(Ordner, "ziel", "aus.txt")
    # On one processor the filter starts no threads, so that strace's count
    # of a call (which is one per thread) is the count of the run. A run
    # that hangs is ended with all it started, and counts as a violation.
    Prozessoren = ",".join(map(str, PROZESSOREN)) if Faeden else str(PROZESSOREN[0])
    with subprocess.Popen(["taskset", "-c", Prozessoren] + list(Vorne) + [Programm, Eingabe, Ziel], cwd=Ordner,
                          env=Umgebung(Ordner), stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                          stderr=subprocess.PIPE, start_new_session=True) as Prozess:
        try:
            _, Meldung = Prozess.communicate(timeout=120)
        except subprocess.TimeoutExpired:
            os.killpg(Prozess.pid, 9)
            Prozess.communicate()
            Meldung = b"(hangs)"
    return subprocess.CompletedProcess(Prozess.args, Prozess.returncode, None, Meldung)


ZEILE = re.compile(r"^(\d+) +(?:<\.\.\. )?([a-z0-9_]+)(\(| resumed>)")


def Vorkommen(Spur, Anfang):
    """The calls of the trace and the numbers N (counted in each thread as
    strace counts for when=N) worth failing: those from the first call that
    names Anfang on, which the program makes once it has started; in other
    threads those whose number doesn't also hit the first thread's start."""
    Zaehler = collections.defaultdict(collections.Counter)
    Erster = None
    Begonnen = False
    Gefunden = collections.defaultdict(set)
    Vorher = collections.Counter()
    for Zeile in Spur.splitlines():
        m = ZEILE.match(Zeile)
        if not m or m.group(3) != "(":
            continue  # a call resumed was counted where it began
        Faden, Aufruf = int(m.group(1)), m.group(2)
        if Erster is None:
            Erster = Faden
        Zaehler[Faden][Aufruf] += 1
        if Faden == Erster and not Begonnen and Anfang in Zeile and Aufruf != "execve":
            Begonnen = True
        if Faden == Erster and not Begonnen:
            Vorher[Aufruf] += 1
        if (Faden == Erster and Begonnen) or (Faden != Erster and Zaehler[Faden][Aufruf] > Vorher[Aufruf]):
            Gefunden[Aufruf].add(Zaehler[Faden][Aufruf])
    return Gefunden


def Pruefen(f, Ordner, Ergebnis, Neu, Art, Eingabe, OhneMeldung=False):
    """Violations of a run, as short words; and whether it is one that
    SIGKILL may leave."""
    Ziel = os.path.join(Ordner, "ziel", "aus.txt")
    Fehler = []
    Inhalt = None
    if os.path.exists(Ziel):
        with open(Ziel, "rb") as d:
            Inhalt = d.read()
    Stand = "neu" if Inhalt == Neu else "alt" if (Inhalt == ALT and f.Vorhanden) else \
        "fehlt" if (Inhalt is None and not f.Vorhanden) else "kaputt"
    if Stand == "kaputt":
        Fehler.append("Ziel weder alt noch neu")
    if f.Verknuepft:
        with open(os.path.join(Ordner, "ziel", "zweit.txt"), "rb") as d:
            if d.read() != Inhalt:
                Fehler.append("zweite Verknüpfung anders")
    Erwartet = {"aus.txt", "zweit.txt"} if f.Verknuepft else {"aus.txt"} if Stand != "fehlt" else set()
    Meldung = Ergebnis.stderr
    # An old text that the message says it left, beside the file or in TMPDIR.
    Abgelegt = re.search(rb"steht in (\S+)\.\n", Meldung)
    Abgelegt = os.fsdecode(Abgelegt.group(1)) if Abgelegt else None
    if Abgelegt and os.path.isfile(Abgelegt):
        with open(Abgelegt, "rb") as d:
            if d.read() != ALT:
                Fehler.append("abgelegter Text nicht der alte")
        os.unlink(Abgelegt)
    Rest = set(os.listdir(os.path.join(Ordner, "ziel"))) - Erwartet
    if Rest:
        Fehler.append("übrig: " + ",".join(sorted(Rest)))
    Lager = set(os.listdir(os.path.join(Ordner, "lager")))
    if Lager:
        Fehler.append("im Lager übrig")
    Code = Ergebnis.returncode
    if Art == "Fehler":
        if (Code == 0) != (Stand == "neu"):
            Fehler.append(f"Status {Code} bei Ziel {Stand}")
        if Code != 0 and not OhneMeldung:
            if not Meldung.startswith(VORSILBE) or not Meldung.endswith(b".\n"):
                Fehler.append("keine Meldung des Programms")
            elif re.search(rb"Systemfehler|Interner Fehler|[Ee]rror|[Ff]ailed", Meldung):
                Fehler.append("Ursache nicht deutsch")
            elif not any(Meldung.startswith(VORSILBE + b"Datei " + os.fsencode(d) + Folge)
                         for d in (Ziel, Eingabe) for Folge in (b" ", b":")):
                Fehler.append("Meldung nennt keine Datei")
    elif Code == 0 and Stand != "neu":
        Fehler.append(f"Status 0 bei Ziel {Stand}")
    # What SIGKILL may leave: nothing catches it.
    Unvermeidlich = Art == "SIGKILL" and Code == -9 and all(
        v in ("Ziel weder alt noch neu", "zweite Verknüpfung anders") or v.startswith("übrig: .aus.txt.")
        for v in Fehler)
    return Fehler, Unvermeidlich


def Lauf(Programm, Eingabe, Neu, f, Aufruf, N, Art, Wert, Wurzel):
    Ordner = tempfile.mkdtemp(dir=Wurzel)
    try:
        f.Einrichten(Ordner)
        Einspeisung = f"{Aufruf}:error={Wert}:when={N}" if Art == "Fehler" else f"{Aufruf}:signal={Wert}:when={N}"
        Spur = os.path.join(Ordner, "spur")
        Ergebnis = Starten(Programm, Eingabe, Ordner,
                           [STRACE, "-f", "-qq", "-o", Spur, "-e", "trace=" + Aufruf, "-e", "inject=" + Einspeisung],
                           f.Faeden)
        # With threads the N-th call of each thread fails: where that is
        # the write of the message itself, it can't be read.
        with open(Spur) as d:
            Ohne = any("write(2," in z and "(INJECTED)" in z for z in d)
        os.unlink(Spur)
        return (f.Name, Aufruf, N, Art, Wert) + Pruefen(f, Ordner, Ergebnis, Neu, Art if Art == "Fehler" else Wert,
                                                        Eingabe, Ohne) + (Ergebnis.stderr,)
    finally:
        shutil.rmtree(Ordner, ignore_errors=True)


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    if STRACE is None:
        print("strace is missing: the fault injection table is skipped")
        return 77
    Programm = sys.argv[1]
    with open(Programm, "rb") as d:
        if b"AddressSanitizer" in d.read():
            # The sanitizers' run-time makes calls of its own (a pipe that
            # probes memory, its reports), which fail with the program's
            # and then stop it or wait forever.
            print("a sanitizer build: its run-time's own calls can't be failed with the program's; skipped")
            return 77
    Wurzel = tempfile.mkdtemp(prefix="quadratschrift-einspeisung-")
    try:
        Eingabe = os.path.join(Wurzel, "ein.txt")
        with open(Eingabe, "wb") as d:
            d.write(Text(1_500_000))
        # The new text, from a run without strace.
        Probe = tempfile.mkdtemp(dir=Wurzel)
        FAELLE[0].Einrichten(Probe)
        if Starten(Programm, Eingabe, Probe).returncode != 0:
            print("the program fails without faults")
            return 1
        with open(os.path.join(Probe, "ziel", "aus.txt"), "rb") as d:
            Neu = d.read()

        Auftraege = []
        for f in FAELLE:
            Ordner = tempfile.mkdtemp(dir=Wurzel)
            f.Einrichten(Ordner)
            Spur = os.path.join(Ordner, "spur")
            Sauber = Starten(Programm, Eingabe, Ordner, [STRACE, "-f", "-qq", "-o", Spur, "-e", "trace=%file,%desc"],
                             f.Faeden)
            if Sauber.returncode != 0:
                print(f"{f.Name}: the clean run under strace fails: {Sauber.stderr!r}")
                return 1
            with open(Spur) as d:
                Gefunden = Vorkommen(d.read(), Eingabe)
            for Aufruf, Nummern in sorted(Gefunden.items()):
                Fehler = ["EIO", "EINTR"] + FEHLER_DER_AUFRUFE.get(Aufruf, [])
                for N in sorted(Nummern):
                    Auftraege += [(f, Aufruf, N, "Fehler", e) for e in Fehler]
                    Auftraege += [(f, Aufruf, N, "Signal", s) for s in SIGNALE]

        Laeufe = collections.Counter()
        Verstoesse = collections.Counter()
        Unvermeidliche = collections.Counter()
        Beispiele = []
        with concurrent.futures.ThreadPoolExecutor(max_workers=min(6, os.cpu_count() or 1)) as Pool:
            for Name, Aufruf, N, Art, Wert, Fehler, Unvermeidlich, Meldung in Pool.map(
                    lambda a: Lauf(Programm, Eingabe, Neu, *a, Wurzel), Auftraege):
                Laeufe[Aufruf] += 1
                if Fehler and Unvermeidlich:
                    Unvermeidliche[Aufruf] += 1
                elif Fehler:
                    Verstoesse[Aufruf] += 1
                    if len(Beispiele) < 30:
                        Beispiele.append(f"  {Name}: {Aufruf} #{N} {Wert}: {'; '.join(Fehler)} ({Meldung!r})")

        print(f"{'call':<14}{'runs':>7}{'violations':>12}{'SIGKILL leaves':>16}")
        for Aufruf in sorted(Laeufe):
            print(f"{Aufruf:<14}{Laeufe[Aufruf]:>7}{Verstoesse[Aufruf]:>12}{Unvermeidliche[Aufruf]:>16}")
        print(f"{'all':<14}{sum(Laeufe.values()):>7}{sum(Verstoesse.values()):>12}{sum(Unvermeidliche.values()):>16}")
        if Beispiele:
            print("violations:")
            print("\n".join(Beispiele))
        return 1 if Verstoesse else 0
    finally:
        shutil.rmtree(Wurzel, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
