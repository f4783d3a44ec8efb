#!/usr/bin/env python3
"""The include check on a small tree of its own: what it must report, with
file and line, and what it must let through."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), '..', '..', 'tools', 'layers'))
import check_includes  # noqa: E402

TREE = {
    'platform/system_info.h': '#pragma once\n',
    'core/common/clock.h': '#include "platform/system_info.h"\n',
    'core/common/text_utils.cpp': '#include "core/common/clock.h"\n\n#include "settings/params.h"\n',
    'core/agenda/agenda_rec.cpp': '#include "core/common/clock.h"\n#include "core/editing/agenda_editor.h"\n',
    'core/editing/agenda_editor.h': '#include "core/common/clock.h"\n',
    'core/agenda/agenda_rec.h': '#pragma once\n',
    'settings/params.h': '#include "core/agenda/agenda_rec.h"\n#include "astro/chart.h"\n',
    'astro/chart.h': '#include "core/common/clock.h"\n',
    'exchange/ics_import.cpp': '#include "settings/params.h"\n#include "astro/chart.h"\n',
    'ui/dialogs/form_about.cpp': '#include "ui/common/message_boxes.h"\n#include "ui/main/form_agenda.h"\n',
    'ui/common/message_boxes.h': '#include <QString>\n#include "ui_form.h"\n',
    'ui/common/printer_setup.h': '#include "ui/print/print_plugin.h"\n',
    'ui/print/print_plugin.h': '#include "ui/common/message_boxes.h"\n',
    'ui/main/form_agenda.h': '#include "ui/dialogs/form_about.h"\n#include "ui/sound/sound_plugin.h"\n',
    'ui/main/list_view.cpp': '#include "ui/main/list_view.h"\n#include "ui/main/list_accessible.h"\n',
    'ui/main/list_view.h': '#pragma once\n',
    'ui/main/list_accessible.cpp': '#include "ui/main/list_accessible.h"\n#include "ui/main/list_view.h"\n',
    'ui/main/list_accessible.h': '#pragma once\n',
    'app/agenda_main.cpp': '#include "ui/main/form_agenda.h"\n#include "app/agenda_switches.h"\n',
}


class CheckIncludes(unittest.TestCase):
    def test_reports_each_include_that_goes_up_across_or_round(self):
        with tempfile.TemporaryDirectory() as src:
            for rel, text in TREE.items():
                path = os.path.join(src, rel)
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, 'w') as f:
                    f.write(text)
            faults = [f.replace(os.path.relpath(src) + os.sep, '') for f in check_includes.check(src)]
        self.assertEqual(faults, sorted([
            'core/agenda/agenda_rec.cpp:2: #include "core/editing/agenda_editor.h" (core/agenda includes core/editing)',
            'core/common/text_utils.cpp:3: #include "settings/params.h" (core/common includes settings)',
            'settings/params.h:2: #include "astro/chart.h" (settings includes astro)',
            'ui/print/print_plugin.h:1: #include "ui/common/message_boxes.h" (ui/print includes ui/common)',
            'ui/dialogs/form_about.cpp:2: #include "ui/main/form_agenda.h" (ui/dialogs includes ui/main)',
            'ui/main/list_accessible.cpp:2: #include "ui/main/list_view.h"'
            ' (a loop of files: ui/main/list_accessible <-> ui/main/list_view)',
            'ui/main/list_view.cpp:2: #include "ui/main/list_accessible.h"'
            ' (a loop of files: ui/main/list_accessible <-> ui/main/list_view)',
        ]))

    def test_the_program_sources_hold_the_layers(self):
        src = os.path.join(os.path.dirname(__file__), '..', '..', 'src')
        self.assertEqual(check_includes.check(src), [])


if __name__ == '__main__':
    unittest.main()
