#!/usr/bin/env python3
"""Compares the (date, event) pairs of remind(1) and agenda-cli on one workload.

gen_workload.py labels every event with its id (E000001 ...), so both outputs
reduce to "YYYY-MM-DD<TAB>E000001" lines:

  remind -s1 DIR/workload.rem 2025-09-01 > remind.out
  agenda-cli today --tsv --date 01092025 --lastcheck 01092025 \
      --settings DIR/settings.ini --data DIR --program-dir DIR/prog > agenda.out
  python3 check_remind.py remind.out agenda.out

Exits 0 when both list the same pairs (as multisets), 1 otherwise, printing
the first differences.
"""

import collections
import re
import sys


def remind_pairs(path):
    pairs = collections.Counter()
    for line in open(path, encoding="utf-8"):
        m = re.match(r"(\d{4})/(\d{2})/(\d{2}) \S+ \S+ \S+ \S+ (E\d+)", line)
        if m:
            pairs["%s-%s-%s\t%s" % (m[1], m[2], m[3], m[4])] += 1
    return pairs


def agenda_pairs(path):
    pairs = collections.Counter()
    for line in open(path, encoding="utf-8"):
        cols = line.rstrip("\n").split("\t")
        if len(cols) < 5:
            continue
        d = re.match(r"(\d{2})/(\d{2})/(\d{4})", cols[2])
        e = re.match(r"(E\d+)", cols[4])
        if d and e:
            pairs["%s-%s-%s\t%s" % (d[3], d[2], d[1], e[1])] += 1
    return pairs


def main(argv):
    if len(argv) != 3:
        print(__doc__)
        return 2
    a, b = remind_pairs(argv[1]), agenda_pairs(argv[2])
    only_remind = a - b
    only_agenda = b - a
    print("remind %d pairs, agenda-cli %d pairs, only remind %d, only agenda-cli %d"
          % (sum(a.values()), sum(b.values()), sum(only_remind.values()), sum(only_agenda.values())))
    for k in sorted(only_remind)[:10]:
        print("only remind\t" + k)
    for k in sorted(only_agenda)[:10]:
        print("only agenda-cli\t" + k)
    return 0 if not only_remind and not only_agenda else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
