#!/usr/bin/python3
"""The exchange with real calendar clients, run as users run them, each in a
HOME of its own:

- a realistic agenda (a sample of the delivered Agenda_DV.txt and a line of
  every rule kind) exported over two years is listed by khal, by
  python-icalendar with recurring-ical-events, and, exported with
  --single-dates, by calcurse: each lists exactly the (date, label) pairs of
  `agenda-cli next`;
- calendars as khal stores them (made with `khal new`, and series with BYDAY,
  BYMONTHDAY, INTERVAL, UNTIL, COUNT, EXDATE, zoned and all-day) and as
  calcurse exports them (`calcurse -x`) go through `agenda-cli import-ics`: the
  imported lines give the dates each client lists itself.

A client that is not installed is skipped, with a word.

    check_clients.py AGENDA-CLI DELIVERED-AGENDA
"""

import collections
import datetime
import os
import shutil
import subprocess
import sys
import tempfile

CLI, DELIVERED = sys.argv[1], sys.argv[2]
FROM, TO = datetime.date(2027, 1, 1), datetime.date(2028, 12, 31)
ENV = dict(os.environ, TZ="Europe/Paris", LC_ALL="C.UTF-8")


def line(d, m, y, rule="???", cycle="???", level="0", flags="", label="", end=("??", "??", "????")):
    fields = [d, m, y, rule, cycle, level, flags, "", label.replace('"', '""'), end[0], end[1], end[2]]
    return ",".join('"%s"' % f for f in fields)


# A line of every rule kind.
KINDS = [
    line("12", "03", "????", level="7", flags="D", label="Anniversaire de Paul ([A-1970] ans)"),
    line("01", "00", "PAQU", level="2", label="Lundi de Pâques"),
    line("??", "??", "????", rule="VE1", label="Bilan du mois"),
    line("??", "??", "????", rule="2LU", label="Réunion"),
    line("06", "01", "2027", cycle="02S", label="Sport"),
    line("05", "01", "2027", cycle="10J", label="Arrosage", end=("30", "09", "2028")),
    line("31", "01", "2027", cycle="03M", label="Relevé trimestriel"),
    line("2?", "??", "????", label="Relevés"),
    line("1?", "04", "????", label="Mi-avril"),
    line("??", "??", "????", rule="MER", label="Piscine (janvier à juin)", end=("??", "06", "????")),
    line("??", "09", "2027", rule="SEM", label="Chantier"),
    line("??", "05", "????", rule="DI1", label="Fête des mères"),
    line("13", "??", "????", rule="VEN", label="Vendredi 13"),
    line("??", "??", "????", rule="1SE", label="Première semaine"),
    line("14", "07", "202?", label="Fête nationale"),
    line("17", "05", "2028", level="4", label="Rendez-vous"),
]


def run(args, env=ENV, stdin=None):
    r = subprocess.run(args, capture_output=True, input=stdin, env=env)
    return r.returncode, r.stdout.decode("utf-8", "replace"), r.stderr.decode("utf-8", "replace")


def cli(*args):
    code, out, err = run([CLI] + list(args))
    assert code == 0, "agenda-cli %s: %s" % (" ".join(args), err)
    return out


def next_pairs(lines, first, last):
    pairs = collections.Counter()
    for l in lines:
        out = cli("next", "--from", first.strftime("%d%m%Y"), "--days", str((last - first).days + 1), l)
        for row in out.splitlines():
            date, label = row.split("\t", 1)
            pairs[(datetime.datetime.strptime(date, "%d/%m/%Y").date(), label)] += 1
    return pairs


def diff(got, want):
    missing, extra = want - got, got - want
    return "missing %s; extra %s" % (sorted(missing.elements())[:6], sorted(extra.elements())[:6])


def home(work, name):
    h = os.path.join(work, name)
    os.makedirs(h)
    return dict(ENV, HOME=h, XDG_CONFIG_HOME=os.path.join(h, ".config"), XDG_DATA_HOME=os.path.join(h, ".local"))


def khal_env(work, name):
    env = home(work, name)
    vdir = os.path.join(env["HOME"], "cal")
    os.makedirs(vdir)
    config = os.path.join(env["HOME"], "khal.conf")
    with open(config, "w") as f:
        f.write("[calendars]\n[[agenda]]\npath = %s\ntype = calendar\n[locale]\n"
                "timeformat = %%H:%%M\ndateformat = %%d/%%m/%%Y\nlongdateformat = %%d/%%m/%%Y\n"
                "datetimeformat = %%d/%%m/%%Y %%H:%%M\nlongdatetimeformat = %%d/%%m/%%Y %%H:%%M\n"
                "local_timezone = Europe/Paris\ndefault_timezone = Europe/Paris\n"
                "[default]\ndefault_calendar = agenda\n" % vdir)
    return env, vdir, ["khal", "-c", config]


def khal_list(khal, env):
    code, out, err = run(khal + ["list", "--format", "{start-date}\t{title}", "--day-format", "",
                                 FROM.strftime("%d/%m/%Y"), TO.strftime("%d/%m/%Y")], env)
    assert code == 0, err
    pairs = collections.Counter()
    for row in out.splitlines():
        if row.strip():
            date, title = row.split("\t", 1)
            pairs[(datetime.datetime.strptime(date, "%d/%m/%Y").date(), title)] += 1
    return pairs


def calcurse_list(env, data):
    code, out, err = run(["calcurse", "-D", data, "-C", data, "-Q", "--from", FROM.strftime("%m/%d/%Y"),
                          "--to", TO.strftime("%m/%d/%Y"), "--format-event", "%m\n", "--format-recur-event", "%m\n",
                          "--format-apt", "%m\n", "--format-recur-apt", "%m\n"], env)
    assert code == 0, err
    pairs = collections.Counter()
    day = None
    for row in out.splitlines():
        if row.endswith(":") and len(row) == 9:
            day = datetime.datetime.strptime(row[:-1], "%m/%d/%y").date()
        elif row.strip():
            pairs[(day, row.strip())] += 1
    return pairs


def imported_pairs(ics_text, work, name):
    path = os.path.join(work, name + ".ics")
    with open(path, "w", encoding="utf-8") as f:
        f.write(ics_text)
    code, out, err = run([CLI, "import-ics", "--utf8", "--labels", "summary", path])
    assert code == 0, "import-ics %s: %s" % (name, err)
    return next_pairs([l for l in out.splitlines() if l], FROM, TO)


# Events as calendar programs write them, for khal's own store. (khal still
# lists a cancelled occurrence, marked so, which the import drops.)
WRITTEN = [
    ("pilates", "DTSTART;TZID=Europe/Paris:20270115T180000\r\nDTEND;TZID=Europe/Paris:20270115T190000\r\n"
                "RRULE:FREQ=WEEKLY;UNTIL=20270127T230000Z"),
    ("yoga", "DTSTART;TZID=Europe/Paris:20270607T183000\r\nRRULE:FREQ=WEEKLY;BYDAY=MO,TH;UNTIL=20270628T163000Z"),
    ("garde", "DTSTART;VALUE=DATE:20270104\r\nRRULE:FREQ=WEEKLY;INTERVAL=2;BYDAY=MO,WE\r\n"
              "EXDATE;VALUE=DATE:20270118,20270301"),
    ("loyer", "DTSTART;VALUE=DATE:20270105\r\nRRULE:FREQ=MONTHLY;BYMONTHDAY=5;COUNT=10"),
    ("fin", "DTSTART;VALUE=DATE:20270129\r\nRRULE:FREQ=MONTHLY;BYMONTHDAY=-3;UNTIL=20280101"),
    ("vote", "DTSTART;VALUE=DATE:20270504\r\nRRULE:FREQ=YEARLY;INTERVAL=3;BYMONTH=5,11;BYDAY=1TU;COUNT=4"),
    ("appel", "DTSTART;TZID=America/New_York:20270104T200000\r\nRRULE:FREQ=DAILY;UNTIL=20270108T000000Z"),
    ("conges", "DTSTART;VALUE=DATE:20270801\r\nDTEND;VALUE=DATE:20270802\r\nRRULE:FREQ=YEARLY"),
    ("dernier", "DTSTART;VALUE=DATE:20270129\r\nRRULE:FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-1;COUNT=12"),
    ("cours", "DTSTART;TZID=Europe/Paris:20270105T100000\r\nRRULE:FREQ=WEEKLY;COUNT=8\r\nEND:VEVENT\r\n"
              "BEGIN:VEVENT\r\nUID:cours@test\r\nDTSTAMP:20270101T000000Z\r\nSUMMARY:Cours\r\n"
              "RECURRENCE-ID;TZID=Europe/Paris:20270119T100000\r\nDTSTART;TZID=Europe/Paris:20270121T140000\r\n"
              "END:VEVENT\r\nBEGIN:VEVENT\r\nUID:cours@test\r\nDTSTAMP:20270101T000000Z\r\nSUMMARY:Cours\r\n"
              "RECURRENCE-ID;TZID=Europe/Paris:20270202T100000\r\nDTSTART;TZID=Europe/Paris:20270201T100000"),
]


def main():
    failures = []
    work = tempfile.mkdtemp(prefix="agenda-clients-")
    try:
        with open(DELIVERED, "rb") as f:
            delivered = [l for l in f.read().decode("cp1252").splitlines() if l.strip() and not l.lstrip().startswith(";")]
        lines = delivered[::10] + KINDS
        agenda = os.path.join(work, "Agenda.txt")
        with open(agenda, "wb") as f:
            f.write(b"".join(l.encode("cp1252") + b"\r\n" for l in lines))
        want = next_pairs(lines, FROM, TO)
        span = ("--from", FROM.strftime("%d%m%Y"), "--to", TO.strftime("%d%m%Y"))
        calendar = cli("export-ics", *span, agenda)
        single = cli("export-ics", "--single-dates", *span, agenda)
        exported = os.path.join(work, "export.ics")
        with open(exported, "w", encoding="utf-8") as f:
            f.write(calendar)
        single_path = os.path.join(work, "single.ics")
        with open(single_path, "w", encoding="utf-8") as f:
            f.write(single)

        try:
            import icalendar
            import recurring_ical_events
            cal = icalendar.Calendar.from_ical(calendar)
            got = collections.Counter(
                (e["DTSTART"].dt, str(e["SUMMARY"]))
                for e in recurring_ical_events.of(cal).between(FROM, TO + datetime.timedelta(days=1)))
            if got != want:
                failures.append("python-icalendar: " + diff(got, want))
        except ImportError:
            print("skip python-icalendar: not installed")

        if shutil.which("khal"):
            env, vdir, khal = khal_env(work, "khal-export")
            code, _, err = run(khal + ["import", "--batch", "-a", "agenda", exported], env)
            got = khal_list(khal, env) if code == 0 else collections.Counter()
            if code != 0 or got != want:
                failures.append("khal: %s %s" % (err.strip()[:200], diff(got, want)))

            # khal's own store, read back through import-ics.
            env, vdir, khal = khal_env(work, "khal-import")
            code, _, err = run(khal + ["new", "-a", "agenda", "08/03/2027", "18:00", "19:00", "Natation",
                                       "-r", "weekly", "-u", "05/04/2027"], env)
            if code != 0:
                failures.append("khal new: " + err.strip()[:200])
            for name, body in WRITTEN:
                with open(os.path.join(vdir, name + ".ics"), "w", encoding="utf-8", newline="") as f:
                    f.write("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//FR\r\nBEGIN:VEVENT\r\nUID:%s@test\r\n"
                            "DTSTAMP:20270101T000000Z\r\nSUMMARY:%s\r\n%s\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n"
                            % (name, name.capitalize(), body))
            listed = khal_list(khal, env)
            store = "".join(open(os.path.join(vdir, n), encoding="utf-8").read() for n in sorted(os.listdir(vdir)))
            got = imported_pairs(store, work, "khal-store")
            if got != listed:
                failures.append("khal's store imported: " + diff(got, listed))
        else:
            print("skip khal: not installed")

        if shutil.which("calcurse"):
            env = home(work, "calcurse")
            data = os.path.join(env["HOME"], "data")
            os.makedirs(data)
            code, _, err = run(["calcurse", "-D", data, "-C", data, "-i", single_path], env)
            got = calcurse_list(env, data) if code == 0 else collections.Counter()
            if code != 0 or got != want:
                failures.append("calcurse --single-dates: %s %s" % (err.strip()[:200], diff(got, want)))
            # What calcurse writes itself, imported back.
            code, written, err = run(["calcurse", "-D", data, "-C", data, "--export=ical"], env)
            if code != 0:
                failures.append("calcurse -x: " + err.strip()[:200])
            else:
                got = imported_pairs(written, work, "calcurse-export")
                if got != want:
                    failures.append("calcurse's export imported: " + diff(got, want))
        else:
            print("skip calcurse: not installed")
    finally:
        shutil.rmtree(work, ignore_errors=True)

    for f in failures:
        print("FAIL " + f)
    print("%d lines exported, %d failures" % (len(lines), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
