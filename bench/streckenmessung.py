#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The stretches of a block, computed by helper threads, against the run
without them, in one build (quadratschrift_filterlauf chooses the count): on
2, 4 and 15 processors (taskset), from a mapped file into a file and from a
pipe into a pipe, encoding, decoding and -u; the rounds of the two alternate.
Prints the median wall time of each with its range, the ratio of the medians,
CPU seconds per GiB (user + system, by /usr/bin/time) and the peak memory,
and the machine's load before and after.

    bench/streckenmessung.py BUILD [ROUNDS] [MiB]

BUILD is a build folder with bench/quadratschrift_filterlauf (a release
build); the texts go into a temporary folder that is removed at the end."""

import os
import random
import statistics
import subprocess
import sys
import tempfile
import time

Build = sys.argv[1] if len(sys.argv) > 1 else "build-release"
Runden = int(sys.argv[2]) if len(sys.argv) > 2 else 7
Groesse = (int(sys.argv[3]) if len(sys.argv) > 3 else 256) << 20
Programm = os.path.join(Build, "bench", "quadratschrift_filterlauf")
Prozessoren = len(os.sched_getaffinity(0))


def Text(Pfad, Utf8):
    """Lines of words, one character in eleven an umlaut, with CR LF."""
    Zufall = random.Random(7)
    Woerter = ["Quadrat", "Schrift", "Brief", "K\xf6nig", "Stra\xdfe", "\xfcber", "Zeile", "Text",
               "Schl\xfcssel", "B\xe4r", "Paar", "Geheim", "Nachricht", "und", "der", "die", "das"]
    Zeilen = []
    for _ in range(4000):
        Zeile = []
        while sum(len(w) + 1 for w in Zeile) < Zufall.randint(20, 100):
            Zeile.append(Zufall.choice(Woerter))
        Zeilen.append(" ".join(Zeile).upper() if Zufall.random() < 0.5 else " ".join(Zeile))
    Stueck = ("\r\n".join(Zeilen) + "\r\n").encode("utf-8" if Utf8 else "cp1252")
    with open(Pfad, "wb") as f:
        Geschrieben = 0
        while Geschrieben < Groesse:
            f.write(Stueck)
            Geschrieben += len(Stueck)
    return os.path.getsize(Pfad)


def Last():
    with open("/proc/loadavg") as f:
        return " ".join(f.read().split()[:3])


def Einmal(Cpus, Helfer, Optionen, Eingabe, Rohr, Ordner):
    """One run: wall seconds, CPU seconds and peak KiB of the filter."""
    Zeitdatei = os.path.join(Ordner, "zeit")
    Filter = ["taskset", "-c", Cpus, "/usr/bin/time", "-o", Zeitdatei, "-f", "%U %S %M",
              Programm, Helfer, "-q"] + Optionen
    Anfang = time.monotonic()
    if Rohr:
        Quelle = subprocess.Popen(["cat", Eingabe], stdout=subprocess.PIPE)
        Lauf = subprocess.Popen(Filter, stdin=Quelle.stdout, stdout=subprocess.PIPE)
        Quelle.stdout.close()
        Senke = subprocess.run(["cat"], stdin=Lauf.stdout, stdout=subprocess.DEVNULL)
        Lauf.wait()
        Quelle.wait()
        Code = Lauf.returncode | Senke.returncode
    else:
        Code = subprocess.run(Filter + [Eingabe, os.path.join(Ordner, "aus.txt")]).returncode
    Wand = time.monotonic() - Anfang
    if Code != 0:
        sys.exit(f"the run failed: {Filter}")
    with open(Zeitdatei) as f:
        u, s, m = f.read().split()[-3:]
    return Wand, float(u) + float(s), int(m)


def main():
    if not os.access(Programm, os.X_OK):
        sys.exit(f"{Programm} is missing: build {Build} first")
    Mengen = [n for n in (2, 4, 15) if n <= Prozessoren]
    with tempfile.TemporaryDirectory(prefix="streckenmessung.") as Ordner:
        Cp1252 = os.path.join(Ordner, "ein.txt")
        Utf8 = os.path.join(Ordner, "utf8.txt")
        Bytes = {Cp1252: Text(Cp1252, False), Utf8: Text(Utf8, True)}
        Faelle = [("encode", [], Cp1252), ("decode", ["-d"], Cp1252), ("-u encode", ["-u"], Utf8)]
        print(f"{Runden} alternating rounds each over {Groesse >> 20} MiB (-q); load before: {Last()}")
        print(f"{'cpus':>4} {'way':<5} {'run':<10} {'without ms (range)':<22} {'with ms (range)':<22}"
              f" {'with/without':>12} {'CPU s/GiB without/with':>24} {'peak MiB':>9}")
        for n in Mengen:
            Cpus = f"0-{n - 1}"
            # The helpers the filter takes there without a count (at least one,
            # so that the stretches are measured on two processors as well).
            Mit = str(max(1, min(n - 2, 3)))
            for Rohr in (False, True):
                for Name, Optionen, Eingabe in Faelle:
                    Zeiten = {"0": [], Mit: []}
                    Cpu = {"0": [], Mit: []}
                    Spitze = 0
                    for _ in range(Runden):
                        for h in ("0", Mit):
                            w, c, m = Einmal(Cpus, h, Optionen, Eingabe, Rohr, Ordner)
                            Zeiten[h].append(w)
                            Cpu[h].append(c)
                            Spitze = max(Spitze, m)
                    GiB = Bytes[Eingabe] / (1 << 30)
                    Median = {h: statistics.median(Zeiten[h]) for h in Zeiten}

                    def Spanne(h):
                        return f"{Median[h] * 1000:.0f} ({min(Zeiten[h]) * 1000:.0f}-{max(Zeiten[h]) * 1000:.0f})"

                    print(f"{n:>4} {'pipe' if Rohr else 'file':<5} {Name:<10} {Spanne('0'):<22} {Spanne(Mit):<22}"
                          f" {Median[Mit] / Median['0']:>12.2f}"
                          f" {statistics.median(Cpu['0']) / GiB:>11.2f} / {statistics.median(Cpu[Mit]) / GiB:<10.2f}"
                          f" {Spitze / 1024:>9.1f}", flush=True)
        print(f"load after: {Last()}; {Prozessoren} processors, {os.cpu_count()} in the machine")


main()
