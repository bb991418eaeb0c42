object SampleControlsForm: TSampleControlsForm
  Left = 100
  Top = 80
  BorderStyle = bsSingle
  BorderIcons = [biSystemMenu, biMinimize]
  Caption = 'Steuerelemente'
  ClientWidth = 560
  ClientHeight = 420
  Font.Name = 'MS Sans Serif'
  Font.Height = -11
  Position = poScreenCenter
  object SpeedBar1: TSpeedBar
    Left = 0
    Top = 0
    Width = 560
    Height = 42
    Align = alTop
    Options = [sbFlatBtns, sbGrayedBtns, sbTransparentBtns]
    BtnOffsetHorz = 4
    BtnOffsetVert = 2
    BtnWidth = 50
    BtnHeight = 38
    Locked = True
    Wallpaper = 'SAMPLE_WALLPAPER'
    ShowHint = True
    object OpenItem: TSpeedItem
      Left = 4
      Top = 2
      Caption = 'Disk A'
      Glyph = 'SAMPLE_TICK'
      Hint = 'Checking disk in drive A:'
    end
    object ExitItem: TSpeedItem
      Left = 54
      Top = 2
      Caption = 'Exit'
      Glyph = 'SAMPLE_TICK'
      NumGlyphs = 2
      Hint = 'Quit'
      OnClick = ExitItemClick
    end
  end
  object Label1: TLabel
    Left = 8
    Top = 50
    Width = 40
    Height = 13
    Caption = '&Ziel:'
    FocusControl = Edit1
  end
  object Edit1: TEdit
    Left = 56
    Top = 47
    Width = 174
    Height = 21
    OEMConvert = True
    TabOrder = 0
    Text = 'C:\ORBELIN'
  end
  object RadioGroup1: TRadioGroup
    Left = 8
    Top = 74
    Width = 222
    Height = 44
    Caption = 'Kopien'
    Columns = 2
    ItemIndex = 0
    Items.Strings = ('Eine' 'Zwei')
    TabOrder = 1
  end
  object EngCheck: TRadioButton
    Left = 16
    Top = 124
    Width = 90
    Height = 17
    Caption = 'English'
    Checked = True
    TabOrder = 2
    TabStop = True
  end
  object DeuCheck: TRadioButton
    Left = 120
    Top = 124
    Width = 90
    Height = 17
    Caption = 'Deutsch'
    TabOrder = 3
  end
  object Bevel1: TBevel
    Left = 8
    Top = 142
    Width = 222
    Height = 8
    Shape = bsBottomLine
  end
  object CheckListBox1: TCheckListBox
    Left = 8
    Top = 156
    Width = 222
    Height = 70
    Color = clBtnFace
    ItemHeight = 13
    Items.Strings = ('Initiate access over VWIN32.VxD' 'Examine format of the diskette' 'Format logically' 'Examine surface')
    TabOrder = 4
  end
  object Panel1: TPanel
    Left = 8
    Top = 232
    Width = 222
    Height = 50
    BevelOuter = bvNone
    BorderStyle = bsSingle
    TabOrder = 5
    object AnimatedImage1: TAnimatedImage
      Left = 8
      Top = 6
      Width = 32
      Height = 32
      Glyph = 'SAMPLE_FRAMES'
      NumGlyphs = 7
      Interval = 166
      Active = True
      TransparentColor = clFuchsia
    end
    object ExLabel1: TExLabel
      Left = 48
      Top = 8
      Width = 160
      Height = 28
      AutoSize = False
      Caption = 'Varnelscope 98'
      Font.Name = 'Times New Roman'
      Font.Height = -16
      Font.Style = [fsBold]
      ParentFont = False
    end
  end
  object ProgressBar1: TProgressBar
    Left = 8
    Top = 290
    Width = 222
    Height = 16
    Min = 0
    Max = 100
    Position = 40
    TabOrder = 6
  end
  object DirectoryListBox1: TDirectoryListBox
    Left = 240
    Top = 47
    Width = 150
    Height = 121
    ItemHeight = 16
    TabOrder = 7
  end
  object DriveComboBox1: TDriveComboBox
    Left = 240
    Top = 174
    Width = 150
    Height = 19
    TabOrder = 8
    OnChange = DriveComboBox1Change
  end
  object ListBox1: TListBox
    Left = 400
    Top = 47
    Width = 150
    Height = 60
    Items.Strings = ('Install.log' 'data1.rar' 'SETUP.EXE')
    TabOrder = 9
  end
  object ComboBox1: TComboBox
    Left = 400
    Top = 114
    Width = 150
    Height = 21
    Items.Strings = ('Deutsch' 'English')
    TabOrder = 10
  end
  object Image1: TImage
    Left = 400
    Top = 142
    Width = 150
    Height = 52
    Picture = 'SAMPLE_WALLPAPER'
    Stretch = True
  end
  object ExLabel2: TExLabel
    Left = 240
    Top = 204
    Width = 310
    Height = 80
    AutoSize = False
    WordWrap = True
    Color = clWindow
    Caption = 'Haben Sie vor Daten zu retten oder eine Diskette auf logische Fehler zu '#252'berpr'#252'fen, so nutzen Sie andere Programme.'
    Font.Name = 'Times New Roman'
    Font.Height = -16
    Font.Color = clMaroon
    ParentFont = False
  end
  object Bevel2: TBevel
    Left = 0
    Top = 360
    Width = 560
    Height = 19
    Shape = bsBottomLine
  end
  object HelpBtn: TButton
    Left = 240
    Top = 388
    Width = 97
    Height = 25
    Caption = '&Hilfe'
    Enabled = False
    TabOrder = 11
  end
  object OkBtn: TBitBtn
    Left = 352
    Top = 388
    Width = 97
    Height = 25
    Caption = '&Ok'
    Default = True
    Glyph = 'SAMPLE_TICK'
    NumGlyphs = 2
    TabOrder = 12
    OnClick = CloseClick
  end
  object CancelBtn: TBitBtn
    Left = 456
    Top = 388
    Width = 97
    Height = 25
    Caption = 'A&bbrechen'
    Cancel = True
    TabOrder = 13
    OnClick = CloseClick
  end
  object Timer1: TTimer
    Interval = 500
    OnTimer = Timer1Timer
  end
  object DDEClient: TDdeClientConv
    DdeService = 'ProgMan'
    ConnectMode = ddeManual
  end
end
