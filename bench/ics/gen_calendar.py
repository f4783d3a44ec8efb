#!/usr/bin/python3
"""An iCalendar file of about SIZE MiB for measuring agenda-cli import-ics:

    gen_calendar.py small|weekly SIZE_MIB FILE [SEED]
    gen_calendar.py mixed EVENTS FILE [SEED]

small   one-day events (DTSTART, SUMMARY), about 60 bytes each: 1.1 million in 60 MiB
weekly  weekly series with a UID, an end and an alarm, about 170 bytes each
mixed   EVENTS events as calendar programs write them, in turn: a meeting in a
        zone with a place and a description, a weekly series with a date-time
        UNTIL and EXDATEs, the last working day of the month for a year
        (BYSETPOS, dated lines), an endless series with EXDATEs (stretches),
        a yearly rule on a list of months, an all-day event of several days

The dates are spread over 1990-2040 and the output is the same for the same
arguments, so two versions of the program can be compared on it.
"""

import datetime
import random
import sys

kind, size, path = sys.argv[1], float(sys.argv[2]), sys.argv[3]
seed = int(sys.argv[4]) if len(sys.argv) > 4 else 20250901
if kind not in ("small", "weekly", "mixed"):
    sys.exit("gen_calendar.py: the kind is small, weekly or mixed")
rnd = random.Random(seed)
limit = int(size * 1024 * 1024) if kind != "mixed" else 1 << 62
events = int(size) if kind == "mixed" else None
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
        if kind == "mixed":
            if n > events:
                break
            d = start.strftime("%Y%m%d")
            later = (start + datetime.timedelta(days=7 * rnd.randrange(3, 9))).strftime("%Y%m%d")
            k = n % 6
            if k == 0:
                body = ("DTSTART;TZID=Europe/Paris:%sT091500\r\nDTEND;TZID=Europe/Paris:%sT100000\r\n"
                        "LOCATION:Salle %d\r\nDESCRIPTION:Ordre du jour\\, point %d\r\n" % (d, d, n % 9, n))
            elif k == 1:
                body = ("DTSTART;TZID=America/New_York:%sT183000\r\nRRULE:FREQ=WEEKLY;UNTIL=%sT000000Z\r\n"
                        "EXDATE;TZID=America/New_York:%sT183000\r\n"
                        % (d, later, (start + datetime.timedelta(days=14)).strftime("%Y%m%d")))
            elif k == 2:
                body = "DTSTART;VALUE=DATE:%s\r\nRRULE:FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-1;COUNT=12\r\n" % d
            elif k == 3:
                body = ("DTSTART;VALUE=DATE:%s\r\nRRULE:FREQ=WEEKLY;BYDAY=%s\r\nEXDATE;VALUE=DATE:%s,%s\r\n"
                        % (d, days[start.weekday()], (start + datetime.timedelta(days=7)).strftime("%Y%m%d"),
                           (start + datetime.timedelta(days=35)).strftime("%Y%m%d")))
            elif k == 4:
                body = "DTSTART;VALUE=DATE:%s\r\nRRULE:FREQ=YEARLY;BYMONTH=%d,%d;BYMONTHDAY=%d\r\n" % (
                    d, start.month, start.month % 12 + 1, min(start.day, 28))
            else:
                body = "DTSTART;VALUE=DATE:%s\r\nDTEND;VALUE=DATE:%s\r\n" % (
                    d, (start + datetime.timedelta(days=rnd.randrange(2, 15))).strftime("%Y%m%d"))
            ev = ("BEGIN:VEVENT\r\nUID:%d@bench\r\n%sSUMMARY:Événement %d\r\n"
                  "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:x\r\nTRIGGER:-PT15M\r\nEND:VALARM\r\nEND:VEVENT\r\n"
                  % (n, body, n))
        elif kind == "small":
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
