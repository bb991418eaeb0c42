#pragma once
// The folder list and the drive list of the Browse dialogs, over the run-time library's DOS
// paths, current folders and drives.
//
// The folder list shows the path of its folder as a tree: the drive's root, each folder on
// the way down, the folder itself (open), and its subfolders, sorted and closed. Opening a
// folder (a double click, Directory, Drive) makes it the process's current folder too. A
// folder or drive that cannot be read raises EInOutError with the I/O result's text, and
// the list stays where it was.

#include <string>
#include <vector>

#include "vcl/StdCtrls.h"

class TDirectoryListBox : public TCustomListBox {
  W9X_CLASS(TDirectoryListBox, TCustomListBox)
  explicit TDirectoryListBox(TComponent* owner);

  // The open folder as a full DOS path ("C:\" at a root, "C:\PACK" below it).
  const std::string& Directory() const { return directory_; }
  void SetDirectory(const std::string& path);
  // The open folder's drive letter, upper case. A new drive opens that drive's current folder.
  char Drive() const { return directory_.empty() ? '\0' : directory_[0]; }
  void SetDrive(char letter);
  // The folder that item `index` stands for.
  std::string GetItemPath(int index) const;
  // Reads the open folder's subfolders anew.
  void ReadDirectoryNames();

  TNotifyEvent OnChange;

  static void Publish(w9x::vcl::Published<TDirectoryListBox>& p);

 protected:
  void DblClick() override;
  void DrawItem(int index, TRect rect, TOwnerDrawState state) override;
  virtual void Change();

 private:
  struct Entry {
    std::string path;
    int level = 0;
    bool open = false;
  };
  // The tree of `path`; raises EInOutError when its subfolders cannot be listed.
  std::vector<Entry> ReadTree(const std::string& path) const;
  void Show(const std::vector<Entry>& entries);
  std::string directory_;
  std::vector<Entry> entries_;
};

class TDriveComboBox : public TCustomComboBox {
  W9X_CLASS(TDriveComboBox, TCustomComboBox)
  explicit TDriveComboBox(TComponent* owner);

  // The chosen drive letter, upper case; at first the drive of the process's current folder.
  char Drive() const { return drive_; }
  void SetDrive(char letter);
  // Lists the drives anew.
  void BuildList();

  static void Publish(w9x::vcl::Published<TDriveComboBox>& p);

 protected:
  void Change() override;
  void CreateWnd() override;
  void DrawItem(int index, TRect rect, TOwnerDrawState state) override;

 private:
  std::vector<char> letters_;
  char drive_ = '\0';
};

namespace w9x::vcl {
// The small pictures of the folder and drive lists, 16 x 13 pixels, drawn at (x, y).
enum class FilePicture { kClosedFolder, kOpenFolder, kFloppy, kHardDisk };
void DrawFilePicture(HDC dc, int x, int y, FilePicture picture);
inline constexpr int kFilePictureWidth = 16;
inline constexpr int kFilePictureHeight = 13;
}  // namespace w9x::vcl
