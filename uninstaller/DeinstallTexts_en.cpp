/*
 * Supplies the English build's DeinstallTexts under the same name as the German file, so one
 * program can link only one of the two.
 */
#include "uninstaller/DeinstallTexts.h"

const TDeinstallTexts DeinstallTexts = {
    "e",
    {"The file Install.log is defective! The deinstallation can't be continued!",
     "Deinstallation can't be continued"},
    {"You delete all program files!", "Delete program"},
    {"You quit the deinstallation!", "Quit deinstallation"},
    {"The deinstallation was finished. The deinstallation program can't delete itself, therefore you must "
     "delete the program directory.",
     "Program deinstalled"},
};
