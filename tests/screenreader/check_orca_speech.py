#!/usr/bin/python3
"""What the desktop's screen reader (Orca) speaks in Agenda, heard on the
fixture day (tools/accessibility/fixture_day.py) through
tools/accessibility/orca_transcript.py: the tick of a remanent event, the
combo boxes' values, the biorhythm values with their curves' names, the
calendar's chosen day and the wizard's pages.

    check_orca_speech.py BUILD_PROGRAM_DIR [--keep FOLDER]

One Orca session per window (the main window, the agenda editor, the wizard),
the three at the same time; then each check of the table below, by name, with
what it wanted and what Orca said. Exit status 0 when every check holds, 1
otherwise, 77 (skipped) when orca, at-spi2-core or another tool is missing.
"""

import argparse
import ctypes
import json
import os
import re
import signal
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
TOOLS = os.path.join(HERE, "..", "..", "tools", "accessibility")
sys.path.insert(0, TOOLS)

import fixture_day  # noqa: E402

SKIP = 77
PR_SET_PDEATHSIG = 1

# The keys of each session. A step is named in the checks by its place.
SESSIONS = {
    "main": [
        "Down", "Up",                      # the remanent event's row, reached from the next one
        "space", "space",                  # ticked, then unticked
        "F6", "shift+Tab", "KP_Add KP_Add",  # the biorhythm panel, then Orca reads the window
        "F8", "tab:Mois en cours", "Right",  # the calendar: the first month, then the next day
    ],
    "editor": [
        "ctrl+n", "window:Configuration des événements",
        "Down", "Home",                    # the file chooser on another file, then on Agenda.txt
        "tab:Lignes du fichier", "End",    # the last line, "Anniversaire de Paul", level 5
        "tab:sera indiqué", "Down",        # its level, then the next one
    ],
    "wizard": [
        "ctrl+w", "window:Assistant Ajout d'un événement",
        "Down", "Return",                  # a file, then page 1
        "Return",                          # "Un anniversaire", page 2
        "type:Marie Durand", "Tab", "type:15", "Tab", "type:03", "Tab", "type:1982",
        "Tab", "Up",                       # how many days ahead (10, the last entry), changed
        "Return",                          # page 4, the summary
    ],
}


def heard(transcripts, session, step, occurrence=1):
    """What Orca said after the occurrence-th step named step of session."""
    seen = 0
    for entry in transcripts[session]:
        if entry["step"] == step:
            seen += 1
            if seen == occurrence:
                return entry["speech"]
    return []


def between(transcripts, session, first, last):
    """What Orca said from step first to step last (their first occurrences)."""
    said, inside = [], False
    for entry in transcripts[session]:
        inside = inside or entry["step"] == first
        if inside:
            said.extend(entry["speech"])
        if inside and entry["step"] == last:
            break
    return said


def holds(pattern, said):
    return any(re.search(pattern, utterance) for utterance in said)


def value_with_curve(curve, value):
    # "Intellectuel : -81% Mauvais": the name, then the shown value.
    return r"%s\W+%s" % (curve, re.escape(value).replace("%", r"\s?%"))


# name, what is wanted, the speech it is read in, the test on it.
CHECKS = [
    ("tick/reached", 'the row of "Payer le loyer", reached, says "à acquitter"',
     lambda t: heard(t, "main", "Up"), lambda said: holds(r"à acquitter", said)),
    ("tick/ticked", 'Space on it says "acquitté"',
     lambda t: heard(t, "main", "space", 1),
     lambda said: holds(r"\bacquitté\b", said) and not holds(r"à acquitter", said)),
    ("tick/unticked", 'Space again says "à acquitter"',
     lambda t: heard(t, "main", "space", 2), lambda said: holds(r"à acquitter", said)),
    ("biorhythm/values", 'F6: each value with its curve\'s name ("Intellectuel" "-81% Mauvais", '
     '"Emotionel" "78% Bien", "Physique" "99% Génial")',
     lambda t: between(t, "main", "F6", "KP_Add KP_Add"),
     lambda said: all(holds(value_with_curve(c, v), said)
                      for c, v in (("Intellectuel", "-81% Mauvais"), ("Emotionel", "78% Bien"),
                                   ("Physique", "99% Génial")))),
    ("calendar/day", 'F8, then Right in the first month says the day chosen there, 5 January, and not '
     '"Mois suivant"',
     lambda t: heard(t, "main", "Right"),
     lambda said: holds(r"(^|\D)5(\D|$)", said) and not holds(r"Mois suivant", said)),
    ("editor/file-focused", 'the file chooser, focused as the editor opens, says the file it shows',
     lambda t: between(t, "editor", "ctrl+n", "window:Configuration des événements"),
     lambda said: holds(r"Agenda\d?\.txt", said)),
    ("editor/file-changed", 'Down in the file chooser says the file chosen',
     lambda t: heard(t, "editor", "Down", 1), lambda said: holds(r"Agenda\d?\.txt", said)),
    ("editor/file-back", 'Home in the file chooser says "Agenda.txt"',
     lambda t: heard(t, "editor", "Home"), lambda said: holds(r"Agenda\.txt", said)),
    # The fixture's settings show every event whatever its level, so the
    # level's entries read "Niveau 5" (else "5 jours").
    ("editor/level-focused", 'the level, focused, says its value "Niveau 5"',
     lambda t: heard(t, "editor", "tab:sera indiqué"), lambda said: holds(r"\bNiveau 5\b", said)),
    ("editor/level-changed", 'Down in the level says the next one, "Niveau 6"',
     lambda t: heard(t, "editor", "Down", 2), lambda said: holds(r"\bNiveau 6\b", said)),
    ("wizard/page-kind", 'page 1 says its question "Quel est le type de l\'événement à rajouter dans '
     'l\'Agenda ?"',
     lambda t: heard(t, "wizard", "Return", 1),
     lambda said: holds(r"Quel est le type de l'événement à rajouter dans l'Agenda", said)),
    ("wizard/page-birthday", 'page 2 says its heading "Ajout d\'un anniversaire"',
     lambda t: heard(t, "wizard", "Return", 2), lambda said: holds(r"Ajout d'un anniversaire", said)),
    ("wizard/level-changed", 'Up in "Combien de jours à l\'avance" says the new value, "9 jours"',
     lambda t: heard(t, "wizard", "Up"), lambda said: holds(r"\b9 jours\b", said)),
    ("wizard/summary", 'the last page says its summary ("Nom : Marie Durand", "Date de naissance : 15/03/1982", '
     '"Niveau : ")',
     lambda t: heard(t, "wizard", "Return", 3),
     lambda said: holds(r"Nom : Marie Durand", said) and holds(r"Date de naissance : 15/03/1982", said)
     and holds(r"Niveau : ", said)),
]


def start_session(script, build_program, folder, steps, keep, name):
    """The session's transcript script, started; its output goes to files."""
    program, home, day = fixture_day.make(build_program, os.path.join(folder, name))
    # A sanitizer build starts and answers slowly, beside the rest of the
    # suite: Orca's log is given longer to settle after each key.
    with open(os.path.join(program, "agenda"), "rb") as f:
        sanitized = b"libasan.so" in f.read()
    command = [sys.executable, script, "--program", program, "--home", home, "--date", day, "--json",
               "--settle", "2" if sanitized else "0.8", "--timeout", "90"]
    if keep:
        command += ["--keep", os.path.join(keep, name)]
    out = open(os.path.join(folder, name + ".json"), "w+")
    err = open(os.path.join(folder, name + ".err"), "w+")
    # Ended with this test, should it be ended itself (a timeout).
    # Its run folder lies in this test's, which goes with the test whatever
    # becomes of the script.
    child = subprocess.Popen(command + steps, stdout=out, stderr=err, stdin=subprocess.DEVNULL,
                             env=dict(os.environ, TMPDIR=folder),
                             preexec_fn=lambda: ctypes.CDLL(None).prctl(PR_SET_PDEATHSIG, signal.SIGTERM))
    return child, out, err


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("build_program")
    parser.add_argument("--keep", help="keep each session's logs and Orca's debug file there")
    args = parser.parse_args()
    script = os.path.join(TOOLS, "orca_transcript.py")
    results = {}
    with tempfile.TemporaryDirectory(prefix="orca-speech-") as folder:
        started = {name: start_session(script, args.build_program, folder, steps, args.keep, name)
                   for name, steps in SESSIONS.items()}
        for name, (child, out, err) in started.items():
            child.wait()
            out.seek(0)
            err.seek(0)
            results[name] = (child.returncode, out.read(), err.read())
            out.close()
            err.close()
    transcripts = {}
    for name in SESSIONS:
        code, out, err = results[name]
        if code == SKIP:
            print("skipped: " + err.strip())
            return SKIP
        if code != 0:
            print("session %s failed (exit code %d):\n%s" % (name, code, err))
            return 1
        transcripts[name] = json.loads(out)
    failed = 0
    for name, wanted, speech, test in CHECKS:
        said = speech(transcripts)
        if test(said):
            print("PASS %s" % name)
        else:
            failed += 1
            print("FAIL %s: wanted %s; Orca said: %s" % (name, wanted, " | ".join(said) or "nothing"))
    print("%d passed, %d failed" % (len(CHECKS) - failed, failed))
    if failed:
        for name in SESSIONS:
            print("\n--- what Orca said in the %s session" % name)
            for entry in transcripts[name]:
                print("» %s: %s" % (entry["step"], " | ".join(entry["speech"])))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
