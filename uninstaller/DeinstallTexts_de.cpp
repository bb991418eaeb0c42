/*
 * Supplies the German build's DeinstallTexts with umlauts as Windows-1252 escapes; one literal is
 * split after \xDF because the hex escape would otherwise take in the following "e".
 */
#include "uninstaller/DeinstallTexts.h"

const TDeinstallTexts DeinstallTexts = {
    "d",
    {"Die Datei Install.log ist defekt! Die Deinstallation mu\xDF abgebrochen werden!",
     "Installation abbgebrochen!"},
    {"Hiermit l\xF6schen Sie das Programm!", "Programm l\xF6schen"},
    {"Hiermit brechen Sie die Deinstallation ab!", "Deinstallation abbrechen"},
    {"Die Deinstallation wurde abgeschlo\xDF" "en. Da sich das Deinstallationsprogramm nicht selbst l\xF6schen "
     "kann, m\xFCssen Sie nun noch das Programmverzeichnis von Hand l\xF6schen.",
     "Programm deinstalliert"},
};
