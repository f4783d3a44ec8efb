#!/usr/bin/python3
"""An iCalendar file of about SIZE MiB for measuring agenda-cli import-ics:

    gen_calendar.py small|weekly SIZE_MIB FILE [SEED]

small   one-day events (DTSTART, SUMMARY), about 60 bytes each: 1.1 million in 60 MiB
weekly  weekly series with a UID, an end and an alarm, about 170 bytes each

The dates are spread over 1990-2040 and the output is the same for the same
arguments, so two versions of the program can be compared on it.
"""

import datetime
import random
import sys

kind, size, path = sys.argv[1], float(sys.argv[2]), sys.argv[3]
seed = int(sys.argv[4]) if len(sys.argv) > 4 else 20250901
if kind not in ("small", "weekly"):
    sys.exit("gen_calendar.py: the kind is small or weekly")
rnd = random.Random(seed)
limit = int(size * 1024 * 1024)
first = datetime.date(1990, 1, 1).toordinal()
span = datetime.date(2040, 12, 31).toordinal() - first
days = ["MO", "TU", "WE", "TH", "FR", "SA", "SU"]

head = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//bench//gen_calendar//FR\r\n"
foot = "END:VCALENDAR\r\n"
with open(path, "w", encoding="utf-8", newline="") as out:
    out.write(head)
    written = len(head) + len(foot)
    n = 0
    while True:
        n += 1
        start = datetime.date.fromordinal(first + rnd.randrange(span))
        if kind == "small":
            ev = "BEGIN:VEVENT\r\nDTSTART;VALUE=DATE:%s\r\nSUMMARY:E%d\r\nEND:VEVENT\r\n" % (start.strftime("%Y%m%d"), n)
        else:
            end = start + datetime.timedelta(days=rnd.randrange(30, 3000))
            ev = ("BEGIN:VEVENT\r\nUID:%d@bench\r\nDTSTART;VALUE=DATE:%s\r\n"
                  "RRULE:FREQ=WEEKLY;UNTIL=%s;BYDAY=%s\r\nSUMMARY:Réunion %d\r\n"
                  "BEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER:-P1D\r\nEND:VALARM\r\nEND:VEVENT\r\n"
                  % (n, start.strftime("%Y%m%d"), end.strftime("%Y%m%d"), days[start.weekday()], n))
        size_ev = len(ev.encode("utf-8"))
        if written + size_ev > limit:
            break
        out.write(ev)
        written += size_ev
    out.write(foot)
