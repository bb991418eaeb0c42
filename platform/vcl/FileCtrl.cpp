/*
 * Fills a list of folders and a list of drives. In the folder list, reading and showing are
 * separate steps: ReadTree collects a whole tree or throws, and only a finished tree reaches Show,
 * which replaces the entries and the items together. A double click and a new drive both go
 * through SetDirectory, which moves the process's current folder and calls Change once the list is
 * up to date. The drive list works from its selection instead: the item is selected first, and
 * Change then takes the letter from it. Neither list calls the other, so a program joins them
 * through their OnChange events.
 */
#include "vcl/FileCtrl.h"

#include <algorithm>
#include <cctype>

#include "rtl/CurrentDir.h"
#include "rtl/DosPath.h"
#include "rtl/Drives.h"
#include "rtl/FileSearch.h"
#include "rtl/IoResult.h"

W9X_IMPLEMENT_CLASS(TDirectoryListBox)
W9X_IMPLEMENT_CLASS(TDriveComboBox)

namespace {

// The casts keep characters above 127 from reaching tolower as negative values, for which it is
// not defined.
bool LessNoCase(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
  });
}

// "C:\PACK" gives "PACK"; a path that ends in a backslash, such as a root, comes back whole.
std::string LastName(const std::string& path) {
  const std::size_t slash = path.find_last_of('\\');
  if (slash == std::string::npos || slash + 1 == path.size()) return path;
  return path.substr(slash + 1);
}

// An owner-drawn item of a file list: its picture at `indent`, then the text, highlighted
// alone when the item is selected.
void DrawPictureItem(TCanvas* canvas, TControl* control, TRect rect, TOwnerDrawState state, int indent,
                     w9x::vcl::FilePicture picture, const std::string& text) {
  // The brush comes in with the colour for a selected item, so it must be read before the next
  // line overwrites it.
  const TColor highlight = canvas->Brush()->Color();
  canvas->Brush()->SetColor(control->Color());
  canvas->FillRect(rect);
  const int x = rect.left + indent;
  // Centres the picture in the row: in a row 16 pixels high, (16 - 13) / 2 puts it 1 pixel down.
  w9x::vcl::DrawFilePicture(canvas->Handle(), x, rect.top + (rect.bottom - rect.top - w9x::vcl::kFilePictureHeight) / 2,
                            picture);
  const SIZE size = canvas->TextExtent(text);
  // The box is 4 pixels wider than the text, which starts 2 pixels in, so the highlight shows on
  // both sides of it. For an unselected item the brush still has the control's colour.
  TRect box{x + w9x::vcl::kFilePictureWidth + 2, rect.top, x + w9x::vcl::kFilePictureWidth + 6 + size.cx, rect.bottom};
  if (state.Contains(odSelected)) canvas->Brush()->SetColor(highlight);
  canvas->TextRect(box, box.left + 2, rect.top + (rect.bottom - rect.top - size.cy) / 2, text);
}

}  // namespace

// ---- TDirectoryListBox -------------------------------------------------------------------

TDirectoryListBox::TDirectoryListBox(TComponent* owner) : TCustomListBox(owner) {
  SetStyle(lbOwnerDrawFixed);
  SetBounds(0, 0, 145, 97);
  // It starts at the process's current folder, as the program found it.
  directory_ = GetCurrentDir();
  // Show is called directly, not SetDirectory, so building the list neither moves the current
  // folder nor raises OnChange.
  try {
    Show(ReadTree(directory_));
  } catch (const EInOutError&) {
    // An unreadable current folder still shows its path.
    Show({});
  }
}

// For "C:\PACK\SUB" the entries are "C:\" at level 0, "C:\PACK" at 1 and "C:\PACK\SUB" at 2, all
// open, then the subfolders at level 3, closed.
std::vector<TDirectoryListBox::Entry> TDirectoryListBox::ReadTree(const std::string& path) const {
  const w9x::rtl::ResolvedPath r = w9x::rtl::ResolveDosPath(path);
  if (r.error) throw EInOutError(r.error);
  const char letter = r.drive.letter;
  std::vector<Entry> tree;
  std::vector<std::string> way;
  tree.push_back({w9x::rtl::JoinDosPath(letter, way), 0, true});
  for (const std::string& part : r.parts) {
    way.push_back(part);
    tree.push_back({w9x::rtl::JoinDosPath(letter, way), static_cast<int>(way.size()), true});
  }
  const std::string dir = w9x::rtl::JoinDosPath(letter, r.parts);
  const std::string pattern = dir + (dir.back() == '\\' ? "*.*" : "\\*.*");
  std::vector<std::string> names;
  TSearchRec f;
  int rc = FindFirst(pattern, faDirectory, f);
  const int first = rc;
  while (rc == 0) {
    // faDirectory adds folders to the search without limiting it to them, so plain files turn up
    // too and are dropped here.
    if ((f.Attr & faDirectory) && f.Name != "." && f.Name != "..") names.push_back(f.Name);
    rc = FindNext(f);
  }
  FindClose(f);
  // Thrown only after FindClose, so that the search is released first. The two excepted codes mean
  // that nothing matched, which is an empty folder and not an error.
  if (first != 0 && first != w9x::rtl::kIoFileNotFound && first != w9x::rtl::kIoNoMoreFiles) throw EInOutError(first);
  std::sort(names.begin(), names.end(), LessNoCase);
  const std::string prefix = dir.back() == '\\' ? dir : dir + "\\";
  for (const std::string& name : names) tree.push_back({prefix + name, static_cast<int>(r.parts.size()) + 1, false});
  return tree;
}

// Item i and entries_[i] stand for the same folder; DblClick, DrawItem and GetItemPath rely on it.
// An empty tree is replaced by the open folder's path, so the list has at least one item.
void TDirectoryListBox::Show(const std::vector<Entry>& entries) {
  entries_ = entries;
  if (entries_.empty()) entries_.push_back({directory_, 0, true});
  TStrings* items = Items();
  items->BeginUpdate();
  items->Clear();
  int current = 0;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    items->Add(e.level == 0 ? e.path : LastName(e.path));
    // The open entries run from the root downwards, so the last one is the folder itself and gets
    // the selection.
    if (e.open) current = static_cast<int>(i);
  }
  items->EndUpdate();
  SetItemIndex(current);
}

// The new current folder is read back, so directory_ gets its full path whatever form `path` had.
// When the tree cannot be read, the former folder is restored and the error passed on, with
// directory_ and the list not yet touched. From DblClick, `path` refers into entries_, which Show
// replaces, so it must not be used after that call.
void TDirectoryListBox::SetDirectory(const std::string& path) {
  const std::string before = GetCurrentDir();
  if (const int rc = w9x::rtl::ChangeCurrentDir(path)) throw EInOutError(rc);
  const std::string now = GetCurrentDir();
  std::vector<Entry> tree;
  try {
    tree = ReadTree(now);
  } catch (...) {
    w9x::rtl::ChangeCurrentDir(before);
    throw;
  }
  // Compared before directory_ is overwritten. Opening the same folder again refreshes the list
  // without raising OnChange.
  const bool changed = now != directory_;
  directory_ = now;
  Show(tree);
  if (changed) Change();
}

// A letter in either case will do. The drive already open is left alone, without even a fresh
// read.
void TDirectoryListBox::SetDrive(char letter) {
  letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  if (letter == Drive()) return;
  SetDirectory(w9x::rtl::DriveCurrentDir(letter));
}

// ReadTree finishes before Show begins, so an error leaves the old list in place. OnChange is not
// raised.
void TDirectoryListBox::ReadDirectoryNames() { Show(ReadTree(directory_)); }

// An index outside the list gives an empty string.
std::string TDirectoryListBox::GetItemPath(int index) const {
  if (index < 0 || index >= static_cast<int>(entries_.size())) return {};
  return entries_[static_cast<std::size_t>(index)].path;
}

void TDirectoryListBox::DblClick() {
  const int index = ItemIndex();
  if (index >= 0 && index < static_cast<int>(entries_.size())) SetDirectory(entries_[static_cast<std::size_t>(index)].path);
  // Runs with the new folder already open, and not at all when SetDirectory throws.
  inherited::DblClick();
}

void TDirectoryListBox::Change() {
  if (OnChange) OnChange(this);
}

void TDirectoryListBox::DrawItem(int index, TRect rect, TOwnerDrawState state) {
  if (index >= static_cast<int>(entries_.size())) return;
  const Entry& e = entries_[static_cast<std::size_t>(index)];
  // Each level moves the item 8 pixels to the right: level 0 starts at 2, level 2 at 18.
  DrawPictureItem(Canvas(), this, rect, state, 2 + e.level * 8,
                  e.open ? w9x::vcl::FilePicture::kOpenFolder : w9x::vcl::FilePicture::kClosedFolder,
                  Items()->Strings(index));
}

void TDirectoryListBox::Publish(w9x::vcl::Published<TDirectoryListBox>& p) {
  using namespace w9x::vcl::standard;
  PublishStandard(p, {kPosition, "Align", kWindowed, kWindowedEvents});
  p.Int("ItemHeight", &TCustomListControl::ItemHeight, &TCustomListControl::SetItemHeight).Default(16);
  p.Bool("IntegralHeight", &TCustomListBox::IntegralHeight, &TCustomListBox::SetIntegralHeight).Default(false);
  p.Event("OnChange", &TDirectoryListBox::OnChange);
}

// ---- TDriveComboBox ----------------------------------------------------------------------

TDriveComboBox::TDriveComboBox(TComponent* owner) : TCustomComboBox(owner) {
  SetStyle(csOwnerDrawFixed);
  drive_ = w9x::rtl::CurrentDrive();
  BuildList();
}

void TDriveComboBox::BuildList() {
  letters_ = w9x::rtl::ExistingDrives();
  TStrings* items = Items();
  items->BeginUpdate();
  items->Clear();
  for (char letter : letters_) items->Add(std::string(1, static_cast<char>(std::tolower(letter))) + ":");
  items->EndUpdate();
  auto at = std::find(letters_.begin(), letters_.end(), drive_);
  // drive_ keeps its letter even when that drive is no longer listed; nothing is selected then.
  SetItemIndex(at == letters_.end() ? -1 : static_cast<int>(at - letters_.begin()));
}

// Selects the item again from drive_, which holds the choice independently of the window.
void TDriveComboBox::CreateWnd() {
  inherited::CreateWnd();
  auto at = std::find(letters_.begin(), letters_.end(), drive_);
  if (at != letters_.end()) SetItemIndex(static_cast<int>(at - letters_.begin()));
}

// A letter that is not listed is ignored. The present drive is skipped only while an item is
// selected, so it can be chosen again after the selection was lost. drive_ is not set here: Change
// reads it from the new index, so the selection must come first.
void TDriveComboBox::SetDrive(char letter) {
  letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  auto at = std::find(letters_.begin(), letters_.end(), letter);
  if (at == letters_.end() || (letter == drive_ && ItemIndex() >= 0)) return;
  SetItemIndex(static_cast<int>(at - letters_.begin()));
  Change();
}

// drive_ is updated before the inherited Change, so that code run from there finds the new letter
// in Drive(). With nothing selected the former letter stays.
void TDriveComboBox::Change() {
  const int index = ItemIndex();
  if (index >= 0 && index < static_cast<int>(letters_.size())) drive_ = letters_[static_cast<std::size_t>(index)];
  inherited::Change();
}

void TDriveComboBox::DrawItem(int index, TRect rect, TOwnerDrawState state) {
  if (index >= static_cast<int>(letters_.size())) return;
  const char letter = letters_[static_cast<std::size_t>(index)];
  // Builds a root path such as "A:\" for the query. Drives of any type but removable, network and
  // CD-ROM ones included, get the hard disk picture.
  const bool removable = GetDriveTypeA(std::string(1, letter).append(":\\").c_str()) == DRIVE_REMOVABLE;
  DrawPictureItem(Canvas(), this, rect, state, 2,
                  removable ? w9x::vcl::FilePicture::kFloppy : w9x::vcl::FilePicture::kHardDisk,
                  Items()->Strings(index));
}

void TDriveComboBox::Publish(w9x::vcl::Published<TDriveComboBox>& p) {
  using namespace w9x::vcl::standard;
  PublishStandard(p, {kPosition, kWindowed, kClickEvents, kFocusEvents, kKeyEvents, kDragEvents});
  p.Event("OnChange", &TCustomComboBox::OnChange);
}
