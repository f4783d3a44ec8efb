#!/usr/bin/python3
"""Makes the program folder of a fixed day for orca_transcript.py: a copy of a
build's program folder with a settings file and an agenda of its own, and the
user's folders beside it.

    fixture_day.py BUILD_PROGRAM_DIR FOLDER

prints the three shell assignments that orca_transcript.py takes:
program=FOLDER/program home=FOLDER/user date="2027-01-04 09:30:00".

The day is Monday 4 January 2027, half past nine: "Payer le loyer", a
remanent event of the day, still to acknowledge; "Anniversaire de Paul" the
day after, five days ahead; the user Paul Martin, born 12 March 1970 (the
biorhythm of the day: intellectual -81% Mauvais, emotional 78% Bien, physical
99% Génial); the last check the day before, so that no missed day is listed.
"""

import os
import pwd
import shlex
import shutil
import subprocess
import sys

DAY = "2027-01-04 09:30:00"
LINES = [
    '"04","01","2027","???","???","1","R","","Payer le loyer","??","??","????"',
    '"05","01","2027","???","???","5","","","Anniversaire de Paul","??","??","????"',
]


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(text.replace("\n", "\r\n").encode("cp1252"))


def make(build_program, folder):
    """The fixture in folder: (program folder, user's folder, day)."""
    build_program = os.path.abspath(build_program)
    folder = os.path.abspath(folder)
    program = os.path.join(folder, "program")
    data = os.path.join(folder, "data")
    home = os.path.join(folder, "user")
    os.makedirs(os.path.join(program, "ini"), exist_ok=True)
    # The executables are copies (the program finds its folder from its own
    # real path), the delivered files links to the build's.
    for name in os.listdir(build_program):
        source, target = os.path.join(build_program, name), os.path.join(program, name)
        if name == "ini" or os.path.lexists(target):
            continue
        if name in ("agenda", "agenda-cli"):
            try:
                os.link(source, target)
            except OSError:
                shutil.copy2(source, target)
        else:
            os.symlink(source, target)
    write(os.path.join(data, "Agenda.txt"), "\n".join(LINES) + "\n")
    user = pwd.getpwuid(os.geteuid()).pw_name
    write(os.path.join(program, "ini", "agenda_%s.ini" % user),
          "[General]\nTimeToClose=0\nRunOnce=1\nDataPath=%s/\nKeepWindowPos=0\n\n"
          "[AstroBio]\nNomComplet1=Paul Martin\nDateNaiss1=12/03/1970\n" % data)
    version = subprocess.run([os.path.join(program, "agenda"), "--version"], capture_output=True, text=True,
                             env=dict(os.environ, QT_QPA_PLATFORM="offscreen"), timeout=60).stdout.strip()
    if version.startswith("Agenda "):
        version = version[len("Agenda "):]
    # The running version is known (no version history at the start).
    write(os.path.join(home, "config", "Velquor", "Agenda", "registry.ini"),
          "[Agenda]\nLastCheck=03/01/2027\nVersion=%s\n" % version)
    return program, home, DAY


def main():
    if len(sys.argv) != 3:
        print(__doc__.split("\n\n")[1].strip(), file=sys.stderr)
        return 2
    program, home, day = make(sys.argv[1], sys.argv[2])
    print("program=%s home=%s date=%s" % (shlex.quote(program), shlex.quote(home), shlex.quote(day)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
