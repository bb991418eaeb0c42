/*
 * Supplies the German texts behind ScannerMessage, for a build that links this table and not the
 * English one.
 */
#include "scanner/ScannerMessages.h"

namespace {

// The position is the message number less one, so the order must not change: callers ask by
// number. The texts are Windows-1252 bytes. Messages 4 and 7 have flags ending in 1, for OK and
// Cancel, because the check acts on the answer.
const TScannerMessage kMessages[kScannerMessageCount] = {
    {"Fehler", "Fehler: VWIN32.VxD hat Laufwerk-Handle nicht f\xFC" "r zur\xFC" "ckgegeben!", 0x10},
    {"Fehler", "Fehler: Laufwerk wurde nicht f\xFC" "r direkten Zugriff freigegeben!", 0x10},
    {nullptr, "Fehler beim Erkennen des Diskettenformats.", 0x2010},
    {"Achtung: Diskette wird \"Quick\"-Formatiert",
     "Die Diskette ist nicht leer! Alle Daten werden verlorengehen! Dies wird eventuell in anderen "
     "Programmen erst nach einem Diskettenwechsel angezeigt werden.",
     0x2011},
    {nullptr, "Fehler beim Schnellformatieren der Diskette!", 0x2010},
    {nullptr, "Diskette wurde aus dem Laufwerk entfernt!", 0x2010},
    {"Unterbrechen", "Hiermit unterbrechen Sie den Pr\xFC" "fvorgang.", 0x2041},
    {nullptr,
     "Es wurden fehlerhafte Sektoren in den Systemstrukturen gefunden, diese k\xF6" "nnen nicht als "
     "schlecht markiert werden! ->Diese Diskette sollten (oder k\xF6" "nnen) Sie nicht mehr benutzen!",
     0x2010},
    {nullptr, "Konnte FAT nicht schreiben!", 0x2010},
    {"Reparatur erfolgreich", "Die Reparatur wurde erfolgreich durchgef\xFC" "hrt.", 0x2040},
    {"KEINE Physikalischen Fehler gefunden", "Dieser Diskette k\xF6" "nnen Sie blind vertrauen!", 0x2040},
};

}  // namespace

// Message 1 is entry 0 and message 11 is entry 10; the number is not checked here.
const TScannerMessage& ScannerMessage(int number) { return kMessages[number - 1]; }
