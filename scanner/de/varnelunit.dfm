object VarnelForm: TVarnelForm
  Left = 0
  Top = 0
  BorderIcons = [biSystemMenu, biMinimize]
  BorderStyle = bsSingle
  Caption = 'Varnelscope 98'
  ClientHeight = 425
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
      Hint = 'Diskette in Laufwerk A überprüfen'
      OnClick = DriveACheckClick
    end
    object DriveBCheck: TSpeedItem
      Left = 58
      Top = 8
      Caption = 'Disk B'
      Glyph = 'GLYPH_DISK_B'
      Hint = 'Diskette in Laufwerk B überprüfen'
      OnClick = DriveBCheckClick
    end
    object Info: TSpeedItem
      Left = 108
      Top = 8
      Caption = 'Info'
      Glyph = 'GLYPH_INFO'
      Hint = 'Informationen über das Programm'
      OnClick = InfoClick
    end
    object ExitApp: TSpeedItem
      Left = 158
      Top = 8
      Caption = 'Exit'
      Glyph = 'GLYPH_EXIT'
      NumGlyphs = 2
      Hint = 'Programm verlassen'
      OnClick = ExitAppClick
    end
  end
  object Image1: TImage
    Left = 0
    Top = 66
    Width = 479
    Height = 283
    Align = alClient
    Picture = 'MAIN_PICTURE'
  end
  object SpeedBar2: TSpeedBar
    Left = 0
    Top = 349
    Width = 479
    Height = 76
    Align = alBottom
    Options = [sbFlatBtns, sbGrayedBtns, sbTransparentBtns]
    Locked = True
    object ExLabel1: TExLabel
      Left = 1
      Top = 1
      Width = 477
      Height = 40
      Align = alTop
      AutoSize = False
      Caption = 'Dieses Programm überprüft Disketten auf Physikaliche Fehler. Vorher werden sie noch schnell logisch formatiert. Das Motto dieses Programms: ''Lieber 50Kb weniger und eine sichere Diskette''. Deshalb markiert es auch in nächster Zeit gefährdete Sektoren.'
      Color = clWindow
      ParentColor = False
      Hint = 'Informationen über das Programm'
      ParentShowHint = False
      ShowHint = True
      WordWrap = True
    end
    object ExLabel2: TExLabel
      Left = 1
      Top = 41
      Width = 477
      Height = 34
      Align = alClient
      AutoSize = False
      Caption = 'Haben Sie vor Daten zu retten oder eine Diskette auf logische Fehler zu überprüfen, so nutzen Sie andere Programme.'
      WordWrap = True
    end
  end
end
