/*
 * Supplies the sizes, texts and colours that the tests expect from the German build's windows, as
 * one constant. The umlauts are written as single-byte hex escapes, so the strings do not depend
 * on the encoding of the source file.
 */
#include "scanner/tests/BuildExpectations.h"

namespace scanner_test {

// A hex escape swallows every hex digit that follows it, so a literal is closed after the escape
// and reopened: without the break, \xFC followed by "ber" would take in the b and the e as well.
// Keep the breaks when editing a text. The constant has external linkage because the included
// header declares it extern; a const at namespace scope would otherwise be private to this source
// file.
const BuildExpectations kBuild = {
    .mainClientHeight = 425,
    .imageHeight = 283,
    .exLabel1Height = 40,
    .barFontName = "MS Sans Serif",
    .barFontHeight = -11,
    .speedItems = {{"Disk A", "Diskette in Laufwerk A \xFC" "berpr\xFC" "fen"},
                   {"Disk B", "Diskette in Laufwerk B \xFC" "berpr\xFC" "fen"},
                   {"Info", "Informationen \xFC" "ber das Programm"},
                   {"Exit", "Programm verlassen"}},
    .exLabel1Caption = "Dieses Programm \xFC" "berpr\xFC" "ft Disketten auf Physikaliche Fehler. Vorher werden sie "
                       "noch schnell logisch formatiert. Das Motto dieses Programms: 'Lieber 50Kb weniger und eine "
                       "sichere Diskette'. Deshalb markiert es auch in n\xE4" "chster Zeit gef\xE4" "hrdete Sektoren.",
    .exLabel1Hint = "Informationen \xFC" "ber das Programm",
    .exLabel2Caption = "Haben Sie vor Daten zu retten oder eine Diskette auf logische Fehler zu \xFC" "berpr\xFC" "fen, "
                       "so nutzen Sie andere Programme.",
    .statusCaption = "\xDC" "berpr\xFC" "fe Diskette...",
    .exLabel3Caption = "Kilobyte defekt...",
    .exLabel3Width = 146,
    .breakCaption = "A&bbrechen",
    .stepListHint = "Zeigt die Aktionen die durchgef\xFC" "hrt werden",
    .panel2Hint = "Zeigt wieviele Kilobyte schon als defekt erkannt wurden",
    .progressHint = "Zeigt an wieviel von der Diskette schon \xFC" "berpr\xFC" "ft wurde",
    .steps = {"Initiiere Zugriff \xFC" "ber VWIN32.VxD", "\xDC" "berpr\xFC" "fe Diskettenformat",
              "\xDC" "berpr\xFC" "fe Inhalt der Diskette", "Formatiere logisch", "\xDC" "berpr\xFC" "fe Oberfl\xE4" "che",
              "Korrigiere Fehler", "Schreibe korrigierte FAT"},
    .animationTransparentColor = clFuchsia,
    .aboutClientHeight = 218,
    .panel1Height = 161,
    .versionCaption = "Deutschsprachige-Version 2.00.3.98",
    .versionColor = clBlack,
    .versionLeft = 72,
    .hasVersionResource = false,
};

}  // namespace scanner_test
