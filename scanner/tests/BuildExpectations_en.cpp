/*
 * Supplies the sizes, texts and colours that the tests expect from the English build's windows, as
 * one constant. It defines the same kBuild as the German table, so a test program can link just
 * one of the two.
 */
#include "scanner/tests/BuildExpectations.h"

namespace scanner_test {

// The designators must keep the order of the struct's fields, and a field left out becomes zero or
// a null pointer without an error, so a new field needs a value in both tables. The wording is
// test data, including the two spaces in progressHint; tidying it changes what the tests expect.
const BuildExpectations kBuild = {
    .mainClientHeight = 437,
    .imageHeight = 295,
    .exLabel1Height = 32,
    .barFontName = "Gill Sans MT",
    .barFontHeight = -12,
    .speedItems = {{"Disk A", "Checking disk in drive A:"},
                   {"Disk B", "Checking disk in drive B:"},
                   {"Info", "Information about the program"},
                   {"Exit", "Quit"}},
    .exLabel1Caption = "This program examines diskettes for physically bad sectors. The motto of this program: "
                       "Better 50Kb less than a bad diskette. Therefore it marks also in next time endangered "
                       "sectors.",
    .exLabel1Hint = "Information about the program",
    .exLabel2Caption =
        "If you intend to save data or to examine a diskette on logical errors then use other programs!",
    .statusCaption = "Checking disk...",
    .exLabel3Caption = "Kbytes defective...",
    .exLabel3Width = 161,
    .breakCaption = "&Cancel",
    .stepListHint = "Shows what just is made...",
    .panel2Hint = "So many Kbytes are recognized as defective...",
    .progressHint = "So much  of the disk was examined already.",
    .steps = {"Initiate access over VWIN32.VxD", "Examine format of the diskette", "Examine content of the diskette",
              "Format logically", "Examine surface", "Correct errors", "Write corrected FAT"},
    .animationTransparentColor = clNone,
    .aboutClientHeight = 275,
    .panel1Height = 225,
    .versionCaption = "English Version 2.00.4.99",
    .versionColor = clMaroon,
    .versionLeft = 88,
    .hasVersionResource = true,
};

}  // namespace scanner_test
