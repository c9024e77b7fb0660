#!/usr/bin/env python3
"""The seam check over small trees made for each case: a neighbour header whose stand-in names
its replacer folder, and that folder absent, started, answering without registering, or
registering."""

import pathlib
import subprocess
import sys
import tempfile
import textwrap
import unittest

CHECK = pathlib.Path(sys.argv.pop(1)) if len(sys.argv) > 1 else None

ROIS_HEADER = """\
#pragma once
// What the frames use of the regions of interest. Until roi/ registers the subsystem's
// services at start-up, no structure exists.
#include <memory>

class RoiServices {
public:
    virtual ~RoiServices() = default;
};

class RoiStandIn : public RoiServices {};

void SetRoiServices(std::unique_ptr<RoiServices> services);
[[nodiscard]] RoiServices& GetRoiServices();
"""

FRAMES_SECTIONS = """\
#pragma once
// What the frames use of the sections. The stand-in answers until mpr/ registers its services.
#include <memory>

class SectionServices {
public:
    virtual ~SectionServices() = default;
};

void SetSectionServices(std::unique_ptr<SectionServices> services);
"""

VIEWS_SECTIONS = """\
#pragma once
// What the views use of the sections. The stand-in answers until mpr/ registers its services.
#include <memory>

namespace odm {
class Image;
}

namespace views {

class SectionServices {
public:
    virtual ~SectionServices() = default;
};

void SetSectionServices(std::unique_ptr<SectionServices> services);

}
"""


class SeamCheck(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.root = pathlib.Path(self.folder.name)
        self.write("CMakeLists.txt", "set(QV_LAYOUT\n    frames views roi mpr\n)\n")

    def tearDown(self):
        self.folder.cleanup()

    def write(self, path, text):
        target = self.root / path
        target.parent.mkdir(parents=True, exist_ok=True)
        target.write_text(textwrap.dedent(text), encoding="utf-8")

    def run_check(self):
        done = subprocess.run([sys.executable, str(CHECK), str(self.root)], capture_output=True, text=True)
        return done.returncode, done.stdout

    def test_the_replacer_folder_decides_once_it_answers_the_interface(self):
        cases = [
            ("no replacer folder yet", None, 0),
            ("a replacer folder that holds other pieces of its subsystem", "int Smooth();\n", 0),
            ("a replacer folder that answers the slot without registering",
             "class RealRois : public RoiServices {};\n", 1),
            ("a replacer folder that answers and registers",
             "class RealRois : public RoiServices {};\n"
             "void Register() { SetRoiServices(std::make_unique<RealRois>()); }\n", 0),
        ]
        for name, replacer, expected in cases:
            with self.subTest(name):
                self.setUp()
                self.write("frames/neighbours/Rois.h", ROIS_HEADER)
                if replacer is not None:
                    self.write("roi/RoiRegistration.cpp", replacer)
                code, output = self.run_check()
                self.assertEqual(code, expected, output)
                if expected:
                    self.assertIn("roi/ answers RoiServices but never calls SetRoiServices", output)
                self.tearDown()

    def test_the_slots_own_definition_is_no_registration(self):
        header = ROIS_HEADER.replace("roi/", "frames/")
        self.write("frames/neighbours/Rois.h", header)
        self.write("frames/neighbours/Rois.cpp", """\
            #include "frames/neighbours/Rois.h"
            void SetRoiServices(std::unique_ptr<RoiServices> services) { Keep(std::move(services)); }
            """)
        self.write("frames/docking/DockingRois.cpp", "class DockingRois : public RoiServices {};\n")
        code, output = self.run_check()
        self.assertEqual(code, 1)
        self.assertIn("frames/ answers RoiServices but never calls SetRoiServices", output)
        self.write("frames/docking/Registration.cpp", "void Register() { SetRoiServices(std::make_unique<DockingRois>()); }\n")
        code, output = self.run_check()
        self.assertEqual(code, 0, output)

    def test_a_stand_in_names_a_folder_of_the_layout(self):
        self.write("frames/neighbours/Rois.h", ROIS_HEADER.replace("Until roi/ registers", "The subsystem registers"))
        code, output = self.run_check()
        self.assertEqual(code, 1)
        self.assertIn("frames/neighbours/Rois.h: no stand-in names the folder", output)
        self.write("frames/neighbours/Rois.h", ROIS_HEADER.replace("roi/", "structures/"))
        code, output = self.run_check()
        self.assertEqual(code, 1)
        self.assertIn("structures/ is no folder of the layout", output)

    def test_a_slot_giving_way_to_a_role_interface_is_checked_only_for_what_it_names(self):
        header = ROIS_HEADER.replace("Until roi/ registers", "The subsystem registers")
        self.write("frames/neighbours/ViewBase.h", header)
        code, output = self.run_check()
        self.assertEqual(code, 0, output)
        self.write("frames/neighbours/ViewBase.h", ROIS_HEADER.replace("roi/", "structures/"))
        code, output = self.run_check()
        self.assertEqual(code, 1)
        self.assertIn("frames/neighbours/ViewBase.h: structures/ is no folder of the layout", output)

    def test_a_slot_of_a_namespace_is_registered_under_its_own_name(self):
        self.write("frames/neighbours/Sections.h", FRAMES_SECTIONS)
        self.write("views/neighbours/Sections.h", VIEWS_SECTIONS)
        self.write("mpr/SectionRegistration.cpp", """\
            class FrameSections : public SectionServices {};
            class ViewSections : public views::SectionServices {};
            void Register() { SetSectionServices(std::make_unique<FrameSections>()); }
            """)
        code, output = self.run_check()
        self.assertEqual(code, 1)
        self.assertIn("views/neighbours/Sections.h: mpr/ answers views::SectionServices but never calls", output)
        self.assertNotIn("frames/neighbours/Sections.h", output)
        self.write("mpr/ViewSectionRegistration.cpp", """\
            namespace views {
            void RegisterSections() { SetSectionServices(std::make_unique<ViewSections>()); }
            }
            """)
        code, output = self.run_check()
        self.assertEqual(code, 0, output)


if __name__ == "__main__":
    unittest.main()
