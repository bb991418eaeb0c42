/*
 * Supplies the English texts behind ScannerMessage, for a build that links this table and not the
 * German one.
 */
#include "scanner/ScannerMessages.h"

namespace {

// Entry for entry, meaning and flags must agree with the German table, since the same check code
// asks for the numbers in both builds. The captions may differ: messages 1 and 2 have none here.
const TScannerMessage kMessages[kScannerMessageCount] = {
    {nullptr, "Error: I can't get the handle of VWIN32.VxD!", 0x10},
    {nullptr, "Error: Drive was not released for direct access!", 0x10},
    {nullptr, "Errors when recognizing the format of the disk.", 0x2010},
    {"Attention: Disk becomes Quick formated",
     "The diskette is not empty! All data will get lost! This will be indicated possibly in other "
     "programs first after a disk exchange.",
     0x2011},
    {nullptr, "The disk can't be formated.", 0x2010},
    {nullptr, "Disk was removed from the drive!", 0x2010},
    {"Interrupt", "Herewith you interrupt the checking of the disk.", 0x2041},
    {nullptr,
     "There were found faulty sectors in the system structures, these can not be marked as badly! "
     "->This diskette should use (or can) you no more!",
     0x2010},
    {nullptr, "Could not write FAT!", 0x2010},
    {"Repair successfully", "The repair was accomplished successfully.", 0x2040},
    {"NO errors found", "You can trust this disk blindly!", 0x2040},
};

}  // namespace

// Numbers start at 1 and entries at 0; callers must stay within 1 to 11.
const TScannerMessage& ScannerMessage(int number) { return kMessages[number - 1]; }
