object StatusForm: TStatusForm
  Left = 0
  Top = 0
  BorderIcons = []
  BorderStyle = bsDialog
  Caption = 'Überprüfe Diskette...'
  ClientHeight = 320
  ClientWidth = 427
  Color = clBtnFace
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Position = poScreenCenter
  ShowHint = True
  OnActivate = FormActivate
  OnDeactivate = FormDeactivate
  PixelsPerInch = 96
  TextHeight = 13
  object ExLabel1: TExLabel
    Left = 168
    Top = 16
    Caption = 'Überprüfe Diskette...'
    Font.Color = clMaroon
    Font.Height = -21
    Font.Name = 'Times New Roman'
    Font.Style = []
    ParentFont = False
  end
  object AnimatedImage1: TAnimatedImage
    Left = 128
    Top = 16
    Width = 32
    Height = 32
    Glyph = 'STATUS_ANIMATION'
    NumGlyphs = 14
    Interval = 166
    Active = True
    TransparentColor = clFuchsia
  end
  object Panel1: TPanel
    Left = 8
    Top = 16
    Width = 100
    Height = 220
    BevelOuter = bvNone
    BorderStyle = bsSingle
    TabOrder = 0
    object Image1: TImage
      Left = 0
      Top = 0
      Width = 96
      Height = 216
      Align = alClient
      Picture = 'STATUS_PICTURE'
    end
  end
  object ExCheckListBox1: TmyCheckListBox
    Left = 120
    Top = 64
    Width = 281
    Height = 105
    Color = clBtnFace
    ExtendedSelect = False
    Hint = 'Zeigt die Aktionen die durchgeführt werden'
    ItemHeight = 13
    TabOrder = 1
    InternalVersion = 202
    Strings = (
      'Initiiere Zugriff über VWIN32.VxD'
      0
      True
      'Überprüfe Diskettenformat'
      0
      True
      'Überprüfe Inhalt der Diskette'
      0
      True
      'Formatiere logisch'
      0
      True
      'Überprüfe Oberfläche'
      0
      True
      'Korrigiere Fehler'
      0
      True
      'Schreibe korrigierte FAT'
      0
      True)
  end
  object Panel2: TPanel
    Left = 120
    Top = 184
    Width = 289
    Height = 53
    BevelOuter = bvNone
    BorderStyle = bsSingle
    Hint = 'Zeigt wieviele Kilobyte schon als defekt erkannt wurden'
    TabOrder = 2
    object ExLabel2: TExLabel
      Left = 1
      Top = 4
      Width = 112
      Height = 41
      Alignment = taRightJustify
      AutoSize = False
      Caption = '0'
      Font.Color = clRed
      Font.Height = -37
      Font.Name = 'Times New Roman'
      Font.Style = []
      ParentFont = False
    end
    object ExLabel3: TExLabel
      Left = 120
      Top = 13
      Width = 146
      Height = 24
      AutoSize = False
      Caption = 'Kilobyte defekt...'
      Font.Color = clMaroon
      Font.Height = -21
      Font.Name = 'Times New Roman'
      Font.Style = []
      ParentFont = False
    end
  end
  object ProgressBar1: TProgressBar
    Left = 16
    Top = 256
    Width = 393
    Height = 16
    Min = 0
    Max = 100
    Hint = 'Zeigt an wieviel von der Diskette schon überprüft wurde'
    TabOrder = 3
  end
  object BreakBtn: TBitBtn
    Left = 312
    Top = 288
    Width = 97
    Height = 25
    Caption = 'A&bbrechen'
    Default = True
    Glyph = 'GLYPH_CANCEL'
    NumGlyphs = 2
    TabOrder = 4
    OnClick = BreakBtnClick
  end
  object Timer1: TTimer
    Enabled = False
    Interval = 100
    OnTimer = Timer1Timer
  end
end
