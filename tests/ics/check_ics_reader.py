#!/usr/bin/python3
"""The calendars agenda-cli export-ics writes, read back by an independent
iCalendar reader (Debian's python3-icalendar, with python3-recurring-ical-events
and python3-dateutil expanding the rules): for every line of a table of
realistic agenda lines the reader finds exactly the dates, with the label of
each, that `agenda-cli next` lists over the range, and, for a series, on the
years after it too. Then the calendar goes through `agenda-cli import-ics` and
the imported lines give the same dates again.

    check_ics_reader.py AGENDA-CLI
"""

import datetime
import os
import re
import subprocess
import sys
import tempfile

try:
    import icalendar
    import recurring_ical_events
except ImportError as e:  # setup.sh installs them
    sys.exit("check_ics_reader.py: %s (install python3-icalendar and python3-recurring-ical-events: sh setup.sh test)" % e)

CLI = sys.argv[1]
FROM = datetime.date(2025, 1, 1)
TO = datetime.date(2028, 12, 31)
# How far a series is followed past the range.
LATER = datetime.date(2034, 12, 31)


def line(d, m, y, rule="???", cycle="???", level="0", flags="", label="", end=("??", "??", "????")):
    fields = [d, m, y, rule, cycle, level, flags, "", label.replace('"', '""'), end[0], end[1], end[2]]
    return ",".join('"%s"' % f for f in fields)


# name, line, how the export says it: RRULE (a series going on past the range),
# PER-TEXT (one event per distinct label), RDATE (a list of dates).
LINES = [
    ("BirthdayWithAge", line("12", "03", "????", level="7", flags="D", label="Anniversaire de Paul ([A-1970] ans)"), "PER-TEXT"),
    ("BirthdayNoAge", line("29", "07", "????", level="3", label="Anniversaire de Léa"), "RRULE"),
    ("LeapDayBirthday", line("29", "02", "????", label="Né un 29 février ([A-1996] ans)"), "SINGLE"),
    ("WeddingAnniversary", line("14", "06", "1999", cycle="01A", label="Noces [A-1999:M] de Jeanne et Marc"), "PER-TEXT"),
    ("Christmas", line("25", "12", "????", label="Noël"), "RRULE"),
    ("EasterMonday", line("01", "00", "PAQU", level="2", flags="lc", label="Lundi de Pâques"), "RDATE"),
    ("Ascension", line("39", "00", "PAQU", flags="lc", label="Ascension"), "RDATE"),
    ("GoodFriday", line("-2", "00", "PAQU", label="Vendredi saint"), "RDATE"),
    ("LastFridayOfTheMonth", line("??", "??", "????", rule="VE1", label="Bilan du mois"), "RRULE"),
    ("SecondMonday", line("??", "??", "????", rule="2LU", level="1", label="Réunion du comité"), "RRULE"),
    ("FirstSundayOfOctober", line("??", "10", "????", rule="1DI", label="Vide-grenier"), "RRULE"),
    ("MothersDay", line("??", "05", "????", rule="DI1", label="Fête des mères (dernier dimanche de mai)"), "RRULE"),
    ("EveryTwoWeeks", line("06", "01", "2025", cycle="02S", label="Sport"), "RRULE"),
    ("EveryTenDaysUntil", line("05", "01", "2025", cycle="10J", label="Arrosage", end=("30", "09", "2026")), "RRULE"),
    ("EveryThirdMonthOnThe31st", line("31", "01", "2025", cycle="03M", label="Relevé trimestriel"), "RRULE"),
    ("EveryFourYears", line("29", "02", "2024", cycle="04A", label="Tous les quatre ans"), "RRULE"),
    ("RentOnTheFirst", line("01", "??", "????", level="3", label="Loyer; charges, eau \\ gaz"), "RRULE"),
    ("FridayThe13th", line("13", "??", "????", rule="VEN", label="Vendredi 13"), "RRULE"),
    ("Weekends", line("??", "??", "????", rule="WEE", label="Week-end", end=("31", "03", "2025")), "RRULE"),
    ("WorkingDaysOfOneMonth", line("??", "09", "2025", rule="SEM", label="Chantier"), "RRULE"),
    ("EveryDayOfAugust", line("??", "08", "????", label="Vacances"), "RRULE"),
    ("MondaysFromADate", line("15", "09", "2025", rule="LUN", label="Cours de piano"), "RRULE"),
    ("WildcardRange", line("2?", "??", "????", label="Fin de mois : relevés"), "RRULE"),
    ("MidApril", line("1?", "04", "????", label="Mi-avril"), "RRULE"),
    ("PoolFromJanuaryToJune", line("??", "??", "????", rule="MER", label="Piscine (janvier à juin)",
                                   end=("??", "06", "????")), "RRULE"),
    ("WildcardYears", line("14", "07", "202?", label="Fête nationale des années 2020"), "RDATE"),
    ("FirstWorkingWeek", line("??", "??", "????", rule="1SE", label="Première semaine"), "RDATE"),
    ("PartialEnd", line("01", "??", "????", label="Premier semestre", end=("??", "06", "????")), "RRULE"),
    ("OneDay", line("17", "05", "2026", level="4", flags="D",
                    label="Un libellé assez long pour être plié, avec des accents éèàç et des signes ; , \\"), "SINGLE"),
]


def run(*args, stdin=None):
    r = subprocess.run([CLI] + list(args), capture_output=True, input=stdin)
    return r.returncode, r.stdout, r.stderr.decode("utf-8", "replace")


def next_pairs(agenda_line, first, last):
    days = (last - first).days + 1
    code, out, err = run("next", "--from", first.strftime("%d%m%Y"), "--days", str(days), agenda_line)
    assert code == 0, err
    pairs = []
    for row in out.decode("utf-8").splitlines():
        date, label = row.split("\t", 1)
        pairs.append((datetime.datetime.strptime(date, "%d/%m/%Y").date(), label))
    return sorted(pairs)


def reader_pairs(calendar, first, last):
    events = recurring_ical_events.of(calendar).between(first, last + datetime.timedelta(days=1))
    pairs = []
    for e in events:
        start = e["DTSTART"].dt
        assert isinstance(start, datetime.date) and not isinstance(start, datetime.datetime), start
        pairs.append((start, str(e["SUMMARY"])))
    return sorted(pairs)


def check_text(raw, failures, name):
    """The form RFC 5545 asks for: CR LF, 75 octets, UTF-8, the required properties."""
    if not raw.endswith(b"\r\n") or b"\n" in raw.replace(b"\r\n", b""):
        failures.append("%s: a line does not end with CR LF" % name)
    physical = raw.split(b"\r\n")[:-1]
    for p in physical:
        if len(p) > 75:
            failures.append("%s: a line of %d octets: %r" % (name, len(p), p[:40]))
    logical = []
    for p in physical:
        if p[:1] in (b" ", b"\t"):
            logical[-1] += p[1:]
        else:
            logical.append(p)
    try:
        text = [l.decode("utf-8") for l in logical]
    except UnicodeDecodeError:
        failures.append("%s: a line is not UTF-8 (a fold cut a character)" % name)
        return
    if text[:1] != ["BEGIN:VCALENDAR"] or "VERSION:2.0" not in text or not any(t.startswith("PRODID:") for t in text):
        failures.append("%s: no VCALENDAR with VERSION:2.0 and PRODID" % name)
    events = "\n".join(text).split("BEGIN:VEVENT")[1:]
    for ev in events:
        props = [l.split(":", 1)[0].split(";", 1)[0] for l in ev.split("\n") if l]
        for required in ("UID", "DTSTAMP", "DTSTART"):
            if props.count(required) != 1:
                failures.append("%s: a VEVENT has %d %s" % (name, props.count(required), required))
        if not re.search(r"^DTSTART;VALUE=DATE:\d{8}$", ev, re.M):
            failures.append("%s: DTSTART is not a DATE" % name)
        for until in re.findall(r"UNTIL=([^;\n]*)", ev):
            if not re.fullmatch(r"\d{8}", until):
                failures.append("%s: UNTIL=%s is not a DATE" % (name, until))
        for alarm in ev.split("BEGIN:VALARM")[1:]:
            alarm = alarm.split("END:VALARM")[0]
            if "ACTION:DISPLAY" in alarm and "DESCRIPTION:" not in alarm:
                failures.append("%s: a DISPLAY alarm without DESCRIPTION" % name)
            if not re.search(r"^TRIGGER:(-P\d+D|PT0S)$", alarm, re.M):
                failures.append("%s: an alarm without a TRIGGER of days" % name)


def kind_of(calendar):
    kinds = set()
    events = list(calendar.walk("VEVENT"))
    for e in events:
        if "RRULE" in e:
            kinds.add("RRULE")
        elif "RDATE" in e:
            kinds.add("RDATE")
        else:
            kinds.add("SINGLE")
    if len(events) > 1 and len({str(e["SUMMARY"]) for e in events}) == len(events) and kinds <= {"SINGLE", "RRULE", "RDATE"}:
        if all("RDATE" not in e for e in events):
            return "PER-TEXT"
    return kinds.pop() if len(kinds) == 1 else "/".join(sorted(kinds))


def main():
    failures = []
    work = tempfile.mkdtemp(prefix="agenda-ics-")
    uids = set()
    for name, agenda_line, expected_kind in LINES:
        path = os.path.join(work, name + ".txt")
        with open(path, "wb") as f:
            f.write(agenda_line.encode("cp1252") + b"\r\n")
        code, raw, err = run("export-ics", "--from", FROM.strftime("%d%m%Y"), "--to", TO.strftime("%d%m%Y"), path)
        if code != 0:
            failures.append("%s: export-ics failed: %s" % (name, err))
            continue
        check_text(raw, failures, name)
        calendar = icalendar.Calendar.from_ical(raw)
        expected = next_pairs(agenda_line, FROM, TO)
        got = reader_pairs(calendar, FROM, TO)
        if got != expected:
            failures.append("%s: the reader finds\n    %s\n  where next lists\n    %s" % (name, got[:8], expected[:8]))
        kind = kind_of(calendar)
        if kind != expected_kind:
            failures.append("%s: exported as %s, not %s" % (name, kind, expected_kind))
        # A series goes on after the range as the line does.
        if expected_kind == "RRULE":
            later = reader_pairs(calendar, TO + datetime.timedelta(days=1), LATER)
            if later != next_pairs(agenda_line, TO + datetime.timedelta(days=1), LATER):
                failures.append("%s: after the range the series differs from the line" % name)
        # The level is a DISPLAY alarm that many days ahead, saying the label.
        fields = [f.strip('"') for f in agenda_line.split('","')]
        level, display = int(fields[5]), "D" in fields[6]
        want = None
        if level > 0:
            want = ("DISPLAY", datetime.timedelta(days=-level))
        elif display:
            want = ("DISPLAY", datetime.timedelta(0))
        for e in calendar.walk("VEVENT"):
            alarms = [(str(a["ACTION"]), a["TRIGGER"].dt) for a in e.walk("VALARM")]
            if any(str(a.get("DESCRIPTION", "")) != str(e["SUMMARY"]) for a in e.walk("VALARM")):
                failures.append("%s: an alarm does not say the label" % name)
            if alarms != ([want] if want else []):
                failures.append("%s: alarms %s, not %s" % (name, alarms, want))
            uid = str(e["UID"])
            if uid in uids or not uid.endswith("@agenda"):
                failures.append("%s: UID %s repeated or not ours" % (name, uid))
            uids.add(uid)

        # Back: the imported lines give the same dates and labels.
        ics = os.path.join(work, name + ".ics")
        with open(ics, "wb") as f:
            f.write(raw)
        code, lines, err = run("import-ics", ics)
        if code != 0:
            failures.append("%s: import-ics failed: %s" % (name, err))
            continue
        imported = []
        for l in lines.decode("cp1252").split("\r\n"):
            if l:
                imported += next_pairs(l, FROM, TO)
        if sorted(imported) != expected:
            failures.append("%s: imported back, the lines give\n    %s\n  not\n    %s" % (name, sorted(imported)[:8], expected[:8]))

    # The same export again keeps its UIDs: another program updates its copy.
    all_lines = os.path.join(work, "Agenda.txt")
    with open(all_lines, "wb") as f:
        f.write(b"".join(l.encode("cp1252") + b"\r\n" for _, l, _ in LINES))
    first = run("export-ics", "--from", "01012025", "--to", "31122028", all_lines)[1]
    second = run("export-ics", "--from", "01012025", "--to", "31122028", all_lines)[1]
    if re.findall(rb"UID:[^\r]*", first) != re.findall(rb"UID:[^\r]*", second):
        failures.append("the UIDs change from one export to the next")

    for f in failures:
        print("FAIL " + f)
    print("%d lines checked, %d failures" % (len(LINES), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
