object VarnelForm: TVarnelForm
  Left = 0
  Top = 0
  BorderIcons = [biSystemMenu, biMinimize]
  BorderStyle = bsSingle
  Caption = 'Varnelscope 98'
  ClientHeight = 437
  ClientWidth = 479
  Color = clBtnFace
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Icon = 'MAINICON'
  Position = poScreenCenter
  OnClose = FormClose
  PixelsPerInch = 96
  TextHeight = 13
  object SpeedBar1: TSpeedBar
    Left = 0
    Top = 0
    Width = 479
    Height = 66
    Align = alTop
    Font.Color = clWindowText
    Font.Height = -12
    Font.Name = 'Gill Sans MT'
    Font.Style = []
    ParentFont = False
    ParentShowHint = False
    ShowHint = True
    Options = [sbFlatBtns, sbGrayedBtns, sbTransparentBtns]
    BtnOffsetHorz = 8
    BtnOffsetVert = 8
    BtnWidth = 50
    BtnHeight = 50
    Locked = True
    Wallpaper = 'SPEEDBAR_WALLPAPER'
    object DriveACheck: TSpeedItem
      Left = 8
      Top = 8
      Caption = 'Disk A'
      Glyph = 'GLYPH_DISK_A'
      Hint = 'Checking disk in drive A:'
      OnClick = DriveACheckClick
    end
    object DriveBCheck: TSpeedItem
      Left = 58
      Top = 8
      Caption = 'Disk B'
      Glyph = 'GLYPH_DISK_B'
      Hint = 'Checking disk in drive B:'
      OnClick = DriveBCheckClick
    end
    object Info: TSpeedItem
      Left = 108
      Top = 8
      Caption = 'Info'
      Glyph = 'GLYPH_INFO'
      Hint = 'Information about the program'
      OnClick = InfoClick
    end
    object ExitApp: TSpeedItem
      Left = 158
      Top = 8
      Caption = 'Exit'
      Glyph = 'GLYPH_EXIT'
      NumGlyphs = 2
      Hint = 'Quit'
      OnClick = ExitAppClick
    end
  end
  object Image1: TImage
    Left = 0
    Top = 66
    Width = 479
    Height = 295
    Align = alClient
    Picture = 'MAIN_PICTURE'
  end
  object SpeedBar2: TSpeedBar
    Left = 0
    Top = 361
    Width = 479
    Height = 76
    Align = alBottom
    Font.Color = clWindowText
    Font.Height = -12
    Font.Name = 'Gill Sans MT'
    Font.Style = []
    ParentFont = False
    Options = [sbFlatBtns, sbGrayedBtns, sbTransparentBtns]
    Locked = True
    object ExLabel1: TExLabel
      Left = 1
      Top = 1
      Width = 477
      Height = 32
      Align = alTop
      AutoSize = False
      Caption = 'This program examines diskettes for physically bad sectors. The motto of this program: Better 50Kb less than a bad diskette. Therefore it marks also in next time endangered sectors.'
      Color = clWindow
      ParentColor = False
      Hint = 'Information about the program'
      ParentShowHint = False
      ShowHint = True
      WordWrap = True
    end
    object ExLabel2: TExLabel
      Left = 1
      Top = 33
      Width = 477
      Height = 42
      Align = alClient
      AutoSize = False
      Caption = 'If you intend to save data or to examine a diskette on logical errors then use other programs!'
      WordWrap = True
    end
  end
end
