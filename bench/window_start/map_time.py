#!/usr/bin/env python3
"""Starts one window program and reports when its first top-level window is mapped.

    python3 map_time.py [--idle SECONDS] -- COMMAND [ARG ...]

Prints one line: "<ms from exec to mapped> <peak RSS KiB>". The clock starts just
before the program is started and stops when the X server reports the mapping
(a MapNotify on the root window, seen through SubstructureNotify: under a bare
Xvfb with no window manager a top-level window is a child of the root). The
peak RSS is the kernel's VmHWM of the process after it has stayed idle for
--idle seconds (default 3) with its window shown; then the program is killed.

Only libX11 is needed (through ctypes), so every program is timed the same way,
from outside, with nothing of its own.
"""

import argparse
import ctypes
import ctypes.util
import os
import select
import signal
import subprocess
import sys
import time

MAP_NOTIFY = 19
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19


class XMapEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("event", ctypes.c_ulong), ("window", ctypes.c_ulong),
                ("override_redirect", ctypes.c_int)]


class XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("xmap", XMapEvent), ("pad", ctypes.c_long * 24)]


def vm_hwm(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return -1


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--idle", type=float, default=3.0)
    ap.add_argument("--timeout", type=float, default=30.0)
    ap.add_argument("command", nargs=argparse.REMAINDER)
    args = ap.parse_args()
    command = args.command[1:] if args.command[:1] == ["--"] else args.command
    if not command:
        ap.error("no command")

    x = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x.XDefaultRootWindow.restype = ctypes.c_ulong
    x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
    x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x.XPending.argtypes = [ctypes.c_void_p]
    x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(XEvent)]
    x.XConnectionNumber.argtypes = [ctypes.c_void_p]
    x.XCloseDisplay.argtypes = [ctypes.c_void_p]

    dpy = x.XOpenDisplay(None)
    if not dpy:
        sys.exit("map_time.py: no X display (run it under xvfb-run)")
    x.XSelectInput(dpy, x.XDefaultRootWindow(dpy), SUBSTRUCTURE_NOTIFY_MASK)
    x.XSync(dpy, 0)
    fd = x.XConnectionNumber(dpy)

    start = time.monotonic()
    proc = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL, start_new_session=True)
    mapped = None
    event = XEvent()
    while mapped is None and time.monotonic() - start < args.timeout and proc.poll() is None:
        while x.XPending(dpy):
            x.XNextEvent(dpy, ctypes.byref(event))
            if event.type == MAP_NOTIFY and not event.xmap.override_redirect:
                mapped = time.monotonic()
                break
        if mapped is None:
            select.select([fd], [], [], 0.05)
    x.XCloseDisplay(dpy)

    peak = -1
    if mapped is not None:
        time.sleep(args.idle)
        if proc.poll() is None:
            peak = vm_hwm(proc.pid)
    if proc.poll() is None:
        os.killpg(proc.pid, signal.SIGTERM)
        try:
            proc.wait(5)
        except subprocess.TimeoutExpired:
            os.killpg(proc.pid, signal.SIGKILL)
            proc.wait()
    if mapped is None or peak < 0:
        sys.exit(f"map_time.py: {command[0]} showed no window (exit {proc.returncode})")
    print(f"{(mapped - start) * 1000:.1f} {peak}")


if __name__ == "__main__":
    main()
