#!/usr/bin/python3
"""Prints what the desktop's screen reader (Orca) speaks in a window of Agenda,
key after key.

    orca_transcript.py --program DIR [--home DIR] [--date "YYYY-MM-DD HH:MM:SS"]
                       [--arg ARG]... [--window TITLE] [--json] STEP...

The program folder DIR (its agenda executable, its ini/ settings file, whose
DataPath names the data folder) is started with /A on a desktop of its own:
Xvfb on a free display, openbox, a session bus and the accessibility bus of
its own, and Orca with a preferences folder of its own and no speech server
(every utterance is still written to its debug file as a "SPEECH OUTPUT:"
line). The user's folders (XDG_CONFIG_HOME, XDG_RUNTIME_DIR, HOME) are made
under --home, a temporary folder by default; --date fixes the program's clock
at that local time (Debian's faketime), so that a transcript of one day reads
the same on any day.

Each STEP is one of
    KEY             a key as xdotool names it ("Tab", "Down", "ctrl+n", "F8")
    type:TEXT       TEXT typed (ASCII)
    window:TITLE    the window whose title holds TITLE, once it shows, takes
                    the next keys (the main window takes them until then)
    tab:TEXT        Tab, again and again (at most 30 times), until Orca says
                    something that holds TEXT: a field found by what it is
                    called, whatever the Tab order before it
    backtab:TEXT    the same with Shift+Tab
    wait:SECONDS    a pause, for a step whose effect comes later
    shot:FILE       a PNG of the screen (ImageMagick's import), for a look
After each step the script waits for Orca to have heard the key and to be done
with what followed (its log settles), then prints what it spoke:

    » Down
        'CE JOUR Lun 04/01/2027 : Payer le loyer'

With --json, a list of {"step": ..., "speech": [...]} instead, "start" first
(what Orca said as the window came up). Exit status: 0; 1 when the program or
the desktop failed; 77 when a tool is missing (orca, at-spi2-core, Xvfb,
openbox, xdotool, dbus, x11-utils, faketime for --date), with a message saying
which Debian package brings it.

Only the processes the script started are ended, and it runs in a network
namespace of its own where it may make one, so that the program's
single-instance guard (an abstract socket of the user) meets neither the
user's own Agenda nor another run.
"""

import argparse
import ctypes
import glob
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SKIP = 77
PR_SET_PDEATHSIG = 1

# What each tool is, and the Debian package that brings it.
TOOLS = {
    "Xvfb": "xvfb",
    "openbox": "openbox",
    "xdotool": "xdotool",
    "xprop": "x11-utils",
    "dbus-daemon": "dbus-daemon",
    "/usr/libexec/at-spi-bus-launcher": "at-spi2-core",
    "/usr/bin/orca": "orca",
}
FAKETIME_LIBRARY = "/usr/lib/*/faketime/libfaketime.so.1"

# Orca refuses to start beside another Orca of the same user anywhere on the
# machine, and its own command line would end that one (--replace): this
# desktop has its own buses, so the check is left out. Its speech server is
# none at all, so that nothing waits on a speech daemon; what it would say is
# still logged, in a debug file written line by line.
ORCA_LAUNCHER = r"""
import builtins, importlib.machinery, importlib.util, sys
loader = importlib.machinery.SourceFileLoader("orca_command", "/usr/bin/orca")
found = importlib.util.spec_from_loader("orca_command", loader)
command = importlib.util.module_from_spec(found)
loader.exec_module(command)
command.otherOrcas = lambda: []
command.setProcessName = lambda name: False
# The debug file line by line, so that a reader sees each line as it is said.
command.open = lambda path, mode="r", *rest, **named: (
    builtins.open(path, mode, 1) if mode == "w" else builtins.open(path, mode, *rest, **named))
from orca import settings
settings.speechServerFactory = ""
settings.speechFactoryModules = []
sys.argv[0] = "orca"
sys.exit(command.main())
"""

# Orca's modules, found without importing them (that would look for a bus).
PROBE = "import importlib.util as u, sys; sys.exit(not (u.find_spec('orca') and u.find_spec('pyatspi')))"

SPEECH = re.compile(r"SPEECH OUTPUT: '(.*)'(?:\s*voice=\S+)?\s*(?:\[?\{.*\}\]?|None)?\s*$")
KEY_NAME = re.compile(r"^\s*keyval_name=\((.*)\)\s*$")
# Lines that show Orca at work on something the program sent; the clock's
# label changing every second is ignored by Orca and does not count.
BUSY = re.compile(r"SPEECH OUTPUT:|EVENT MANAGER: (Queueing|Dequeued)|^KEYBOARD_EVENT:|vvvvv PROCESS")


class Missing(Exception):
    pass


class Failed(Exception):
    pass


def isolate():
    """A network namespace of the script's own: abstract sockets (the
    program's single-instance guard, X and D-Bus) stay among its children."""
    libc = ctypes.CDLL(None, use_errno=True)
    clone_newnet, clone_newuser = 0x40000000, 0x10000000
    if libc.unshare(clone_newnet) == 0:
        return True
    uid, gid = os.getuid(), os.getgid()
    if libc.unshare(clone_newuser | clone_newnet) != 0:
        return False
    try:
        with open("/proc/self/setgroups", "w") as f:
            f.write("deny")
        with open("/proc/self/uid_map", "w") as f:
            f.write("%d %d 1" % (uid, uid))
        with open("/proc/self/gid_map", "w") as f:
            f.write("%d %d 1" % (gid, gid))
    except OSError:
        return False
    return True


def end_with_parent():
    """In a child: ended by the system should the script be killed (a test's
    timeout), since no finally clause then ends it."""
    ctypes.CDLL(None).prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


class Desktop:
    """Xvfb, openbox, a session bus, the accessibility bus, the program and
    Orca, each in a process group of its own, ended in the reverse order."""

    def __init__(self, folder, timeout):
        self.folder = folder
        self.timeout = timeout
        self.children = []
        self.display = None
        self.env = None

    def start(self, name, argv, env, **kwargs):
        log = open(os.path.join(self.folder, name + ".log"), "wb")
        child = subprocess.Popen(argv, env=env, stdin=subprocess.DEVNULL, stderr=log,
                                 stdout=kwargs.pop("stdout", log), start_new_session=True,
                                 preexec_fn=end_with_parent, **kwargs)
        log.close()
        self.children.append((name, child))
        return child

    def stop(self):
        # One after the other, so that the program ends while its display and
        # its buses are still there.
        for name, child in reversed(self.children):
            if child.poll() is None:
                try:
                    os.killpg(child.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
                try:
                    child.wait(5)
                except subprocess.TimeoutExpired:
                    pass
            try:
                os.killpg(child.pid, signal.SIGKILL)
            except (ProcessLookupError, PermissionError):
                pass
            if child.poll() is None:
                child.wait()
        self.children = []

    def wait_for(self, condition, what, timeout=None):
        deadline = time.time() + (timeout or self.timeout)
        while time.time() < deadline:
            value = condition()
            if value:
                return value
            time.sleep(0.05)
        raise Failed("timed out waiting for " + what)

    def x(self, *argv):
        """An X tool's output on this display, or None when it failed."""
        try:
            done = subprocess.run(argv, env=self.env, capture_output=True, timeout=20)
        except subprocess.TimeoutExpired:
            return None
        return done.stdout.decode("utf-8", "replace") if done.returncode == 0 else None

    def start_server(self):
        base = dict(os.environ)
        for name in ("DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS",
                     "SESSION_MANAGER", "XAUTHORITY"):
            base.pop(name, None)
        # Under a heavy load the server sometimes ends at once, failing to
        # compile its keymap: a new one is tried.
        for attempt in range(4):
            read, write = os.pipe()
            server = self.start("xvfb", ["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24",
                                         "-nolisten", "tcp", "-noreset"], base, pass_fds=(write,))
            os.close(write)
            number = b""
            deadline = time.time() + self.timeout
            os.set_blocking(read, False)
            while not number.endswith(b"\n") and time.time() < deadline and server.poll() is None:
                try:
                    chunk = os.read(read, 16)
                except BlockingIOError:
                    time.sleep(0.05)
                    continue
                if not chunk:
                    break
                number += chunk
            os.close(read)
            if number.endswith(b"\n"):
                self.display = ":" + number.decode().strip()
                break
            if server.poll() is None:
                raise Failed("Xvfb gave no display number")
        if self.display is None:
            raise Failed("Xvfb did not start")
        base["DISPLAY"] = self.display
        # The buses put their sockets in the runtime folder: one of this
        # desktop's own, so that two runs never take each other's.
        runtime = os.path.join(self.folder, "runtime")
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        base["XDG_RUNTIME_DIR"] = runtime
        self.env = base

        home = os.path.join(self.folder, "wm")
        os.makedirs(home, exist_ok=True)
        wm_env = dict(base, HOME=home, XDG_CONFIG_HOME=home + "/config", XDG_CACHE_HOME=home + "/cache")
        self.start("openbox", ["openbox", "--sm-disable"], wm_env)
        self.wait_for(lambda: "window id" in (self.x("xprop", "-root", "_NET_SUPPORTING_WM_CHECK") or ""),
                      "openbox to manage " + self.display)

    def start_buses(self):
        bus = self.start("session-bus", ["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                         self.env, stdout=subprocess.PIPE)
        address = bus.stdout.readline().decode().strip()
        bus.stdout.close()
        if not address:
            raise Failed("the session bus did not start")
        self.env = dict(self.env, DBUS_SESSION_BUS_ADDRESS=address)
        self.start("at-spi-bus", ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], self.env)
        # The launcher names the accessibility bus on the root window once it
        # is up: a program started before that would not find it.
        self.wait_for(lambda: "unix:" in (self.x("xprop", "-root", "AT_SPI_BUS") or ""), "the accessibility bus")

    def windows(self, title):
        out = self.x("xdotool", "search", "--onlyvisible", "--name", title)
        return [int(w) for w in out.split()] if out else []

    def exists(self, window):
        return self.x("xdotool", "getwindowname", str(window)) is not None

    def active(self):
        out = self.x("xdotool", "getactivewindow")
        return int(out) if out and out.strip().isdigit() else None


class OrcaLog:
    """Orca's debug file, read as it grows."""

    def __init__(self, path):
        self.path = path
        self.offset = 0
        self.lines = []
        self.partial = b""

    def read(self):
        try:
            with open(self.path, "rb") as f:
                f.seek(self.offset)
                data = f.read()
        except FileNotFoundError:
            return []
        self.offset += len(data)
        data = self.partial + data
        *complete, self.partial = data.split(b"\n")
        new = [line.decode("utf-8", "replace") for line in complete]
        self.lines.extend(new)
        return new

    def settle(self, quiet, longest, key=None):
        """Waits until Orca has seen the key (its keyval name), then until it
        has been at rest for quiet seconds (at most longest seconds in all).
        Returns the lines read meanwhile."""
        start = time.time()
        seen_key = key is None
        last_busy = start
        got = []
        while time.time() - start < longest:
            new = self.read()
            got.extend(new)
            for line in new:
                if not seen_key:
                    match = KEY_NAME.match(line)
                    # Shift+Tab is logged as ISO_Left_Tab.
                    if match and match.group(1).lower().endswith(key.lower()):
                        seen_key = True
                if BUSY.search(line):
                    last_busy = time.time()
            if seen_key and time.time() - last_busy >= quiet:
                break
            time.sleep(0.05)
        return got


def spoken(lines):
    """The utterances among Orca's log lines. An utterance of several lines
    goes on in lines that Orca indents by 18 blanks; it is given on one."""
    said = []
    i = 0
    while i < len(lines):
        line = lines[i]
        i += 1
        if "SPEECH OUTPUT: '" not in line:
            continue
        while not SPEECH.search(line) and i < len(lines) and lines[i].startswith(" " * 18):
            line += " " + lines[i][18:]
            i += 1
        match = SPEECH.search(line)
        if match:
            said.append(match.group(1).rstrip())
    return said


def key_of(step):
    """The keyval name Orca logs for an xdotool key ("ctrl+n": "n")."""
    return step.split()[-1].split("+")[-1]


def check_tools(need_faketime):
    missing = []
    for tool, package in TOOLS.items():
        if not (os.access(tool, os.X_OK) if tool.startswith("/") else shutil.which(tool)):
            missing.append("%s (Debian package %s)" % (tool, package))
    if not missing:
        probe = subprocess.run(["/usr/bin/python3", "-c", PROBE], capture_output=True)
        if probe.returncode != 0:
            missing.append("Orca's Python modules (Debian packages orca, python3-pyatspi)")
    library = sorted(glob.glob(FAKETIME_LIBRARY))
    if need_faketime and not library:
        missing.append("libfaketime (Debian package faketime), for --date")
    if missing:
        raise Missing("missing: " + ", ".join(missing) + "; sh setup.sh test installs them")
    return library[0] if library else None


def program_env(desktop, home, args, faketime):
    env = dict(desktop.env)
    env.update({
        "XDG_CONFIG_HOME": os.path.join(home, "config"),
        "XDG_DATA_HOME": os.path.join(home, "share"),
        "XDG_CACHE_HOME": os.path.join(home, "cache"),
        "XDG_RUNTIME_DIR": os.path.join(home, "run"),
        "HOME": os.path.join(home, "home"),
        "QT_QPA_PLATFORM": "xcb",
        # Qt talks to the accessibility bus without waiting for a screen
        # reader to ask (Orca starts after the window).
        "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
        "QT_ACCESSIBILITY": "1",
        "LC_ALL": args.locale,
        "LANG": args.locale,
        "TZ": args.tz,
    })
    env.pop("NO_AT_BRIDGE", None)
    if args.date:
        env["LD_PRELOAD"] = faketime + (":" + env["LD_PRELOAD"] if env.get("LD_PRELOAD") else "")
        env["FAKETIME"] = "@" + args.date
        # Timers keep the real clock; file times stay as they are.
        env["FAKETIME_DONT_FAKE_MONOTONIC"] = "1"
        env["NO_FAKE_STAT"] = "1"
        # A sanitizer build wants its runtime first among the libraries.
        env["ASAN_OPTIONS"] = ":".join(filter(None, [env.get("ASAN_OPTIONS"), "verify_asan_link_order=0"]))
    return env


def orca_env(desktop, folder):
    home = os.path.join(folder, "orca-home")
    env = dict(desktop.env)
    env.update({
        "HOME": home,
        "XDG_CONFIG_HOME": home + "/config",
        "XDG_DATA_HOME": home + "/share",
        "XDG_CACHE_HOME": home + "/cache",
        "XDG_RUNTIME_DIR": home + "/run",
        # Orca turns the desktop's accessibility setting on: in memory only.
        "GSETTINGS_BACKEND": "memory",
        # Orca's own words ("push button", "combo box") in English.
        "LC_ALL": "C.UTF-8",
        "LANG": "C.UTF-8",
        "LANGUAGE": "",
    })
    for name in ("LD_PRELOAD", "ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS", "PYTHONPATH", "PYTHONHOME"):
        env.pop(name, None)
    os.makedirs(home + "/run", mode=0o700, exist_ok=True)
    return env


def run(args):
    faketime = check_tools(bool(args.date))
    if not args.no_isolation and not isolate():
        print("orca_transcript: no network namespace of its own: another Agenda of this user would end this one's "
              "start", file=sys.stderr)
    folder = tempfile.mkdtemp(prefix="orca-transcript-")
    home = os.path.abspath(args.home or os.path.join(folder, "user"))
    for sub in ("config", "share", "cache", "run", "home"):
        os.makedirs(os.path.join(home, sub), exist_ok=True)
    os.chmod(os.path.join(home, "run"), 0o700)
    desktop = Desktop(folder, args.timeout)
    transcript = []
    try:
        desktop.start_server()
        desktop.start_buses()
        program = os.path.join(os.path.abspath(args.program), "agenda")
        agenda = desktop.start("agenda", [program, "/A"] + args.arg, program_env(desktop, home, args, faketime))
        window = desktop.wait_for(lambda: agenda.poll() is not None or desktop.windows(args.window),
                                  "a window titled %r" % args.window)
        if agenda.poll() is not None:
            raise Failed("the program ended at once (exit code %d); --keep FOLDER keeps its output"
                         % agenda.returncode)
        window = window[0]

        debug = os.path.join(folder, "orca.debug")
        log = OrcaLog(debug)
        prefs = os.path.join(folder, "orca-prefs")
        orca = desktop.start("orca", ["/usr/bin/python3", "-c", ORCA_LAUNCHER, "-u", prefs, "--debug-file=" + debug],
                             orca_env(desktop, folder))
        lines = []

        def orca_ready():
            lines.extend(log.read())
            if orca.poll() is not None:
                raise Failed("Orca ended at once (exit code %d); --keep FOLDER keeps its log" % orca.returncode)
            return any("ORCA: Starting ATSPI registry" in line for line in lines)

        desktop.wait_for(orca_ready, "Orca to start", args.timeout * 2)
        if desktop.active() != window:
            desktop.x("xdotool", "windowactivate", "--sync", str(window))
        lines.extend(log.settle(args.settle * 2, args.longest * 2))
        transcript.append({"step": "start", "speech": spoken(lines)})

        target = window

        def send(keys):
            # To the window that takes the keys, or, once it has closed, to
            # the one the window manager gave the focus to.
            nonlocal target
            if not desktop.exists(target):
                target = desktop.active() or window
            if desktop.x("xdotool", "windowfocus", "--sync", str(target), "key", "--delay", "120",
                         *keys.split()) is None:
                raise Failed("xdotool could not send %r" % keys)

        for step in args.steps:
            if agenda.poll() is not None:
                transcript.append({"step": step, "speech": [], "note": "the program has ended"})
                continue
            key = None
            if step.startswith("window:"):
                title = step[len("window:"):]
                found = desktop.wait_for(lambda: desktop.windows(re.escape(title)), "a window titled %r" % title)
                target = found[-1]
            elif step.startswith("type:"):
                desktop.x("xdotool", "windowfocus", "--sync", str(target), "type", "--delay", "40",
                          step[len("type:"):])
            elif step.startswith(("tab:", "backtab:")):
                move, wanted = ("Tab", step[4:]) if step.startswith("tab:") else ("shift+Tab", step[8:])
                said = []
                for _ in range(30):
                    send(move)
                    said.extend(spoken(log.settle(args.settle, args.longest, "Tab")))
                    if any(wanted in utterance for utterance in said):
                        break
                else:
                    transcript.append({"step": step, "speech": said, "note": "not found"})
                    continue
                transcript.append({"step": step, "speech": said})
                continue
            elif step.startswith("wait:"):
                time.sleep(float(step[len("wait:"):]))
            elif step.startswith("shot:"):
                desktop.x("import", "-window", "root", step[len("shot:"):])
            else:
                send(step)
                key = key_of(step)
            said = spoken(log.settle(args.settle, args.longest, key))
            transcript.append({"step": step, "speech": said})
    finally:
        desktop.stop()
        if args.keep:
            os.makedirs(args.keep, exist_ok=True)
            for name in os.listdir(folder):
                if name.endswith((".log", ".debug")):
                    shutil.copy(os.path.join(folder, name), args.keep)
        shutil.rmtree(folder, ignore_errors=True)
    return transcript


def print_transcript(transcript):
    for entry in transcript:
        print("» " + entry["step"])
        for said in entry["speech"]:
            print("    '%s'" % said)
        if entry.get("note"):
            print("    (%s)" % entry["note"])


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0],
                                     formatter_class=argparse.RawDescriptionHelpFormatter,
                                     epilog="\n\n".join(__doc__.split("\n\n")[1:]))
    parser.add_argument("--program", required=True, help="the program folder (agenda, ini/, delivered files)")
    parser.add_argument("--home", help="the user's folders are made there (default: a temporary folder)")
    parser.add_argument("--date", help='the program\'s local time at its start, "YYYY-MM-DD HH:MM:SS"')
    parser.add_argument("--arg", action="append", default=[], help="a command-line argument after /A")
    parser.add_argument("--window", default="^Agenda [0-9]", help="the main window's title (a regular expression)")
    parser.add_argument("--tz", default="Europe/Paris")
    parser.add_argument("--locale", default="C.UTF-8")
    parser.add_argument("--settle", type=float, default=1.0,
                        help="seconds of quiet in Orca's log that end a step (default 1)")
    parser.add_argument("--longest", type=float, default=12.0, help="seconds a step may take at most (default 12)")
    parser.add_argument("--timeout", type=float, default=30.0, help="seconds to wait for a window or a tool")
    parser.add_argument("--json", action="store_true", help="print the transcript as JSON")
    parser.add_argument("--keep", help="copy the run's folder (logs, Orca's debug file) there")
    parser.add_argument("--no-isolation", action="store_true", help="no network namespace of its own")
    parser.add_argument("steps", nargs="*", metavar="STEP")
    args = parser.parse_args(argv)
    if args.date and not re.fullmatch(r"\d{4}-\d\d-\d\d \d\d:\d\d:\d\d", args.date):
        parser.error('--date takes "YYYY-MM-DD HH:MM:SS"')
    # A signal ends the run through the finally clauses, which end the children.
    for sig in (signal.SIGTERM, signal.SIGHUP):
        signal.signal(sig, lambda number, frame: sys.exit(128 + number))
    try:
        transcript = run(args)
    except Missing as error:
        print("orca_transcript: " + str(error), file=sys.stderr)
        return SKIP
    except Failed as error:
        print("orca_transcript: " + str(error), file=sys.stderr)
        return 1
    if args.json:
        json.dump(transcript, sys.stdout, ensure_ascii=False, indent=1)
        print()
    else:
        print_transcript(transcript)
    return 0


if __name__ == "__main__":
    sys.exit(main())
