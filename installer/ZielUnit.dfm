object ZielForm: TZielForm
  Left = 0
  Top = 0
  BorderIcons = [biSystemMenu]
  BorderStyle = bsDialog
  Caption = 'Zielverzeichnis wählen'
  ClientHeight = 282
  ClientWidth = 272
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Position = poScreenCenter
  OnClose = FormClose
  PixelsPerInch = 96
  TextHeight = 13
  object DirectoryListBox1: TDirectoryListBox
    Left = 8
    Top = 8
    Width = 257
    Height = 201
    ItemHeight = 16
    TabOrder = 2
  end
  object DriveComboBox1: TDriveComboBox
    Left = 120
    Top = 216
    Width = 145
    Height = 19
    TabOrder = 3
    OnChange = DriveComboBox1Change
  end
  object AbortBtn: TBitBtn
    Left = 136
    Top = 248
    Width = 104
    Height = 25
    Caption = 'A&bbrechen'
    TabOrder = 1
    OnClick = AbortBtnClick
    Glyph = 'GLYPH_CANCEL'
    NumGlyphs = 2
  end
  object OkBtn: TBitBtn
    Left = 24
    Top = 248
    Width = 105
    Height = 25
    Caption = '&Ok'
    Default = True
    TabOrder = 0
    OnClick = OkBtnClick
    Glyph = 'GLYPH_OK'
    NumGlyphs = 2
  end
end
