object AboutBox: TAboutBox
  Left = 0
  Top = 0
  BorderStyle = bsDialog
  Caption = 'Info'
  ClientHeight = 218
  ClientWidth = 298
  Color = clBtnFace
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Position = poScreenCenter
  PixelsPerInch = 96
  TextHeight = 13
  object Panel1: TPanel
    Left = 8
    Top = 8
    Width = 281
    Height = 161
    BevelOuter = bvLowered
    TabOrder = 0
    object AnimatedImage1: TAnimatedImage
      Left = 8
      Top = 16
      Width = 32
      Height = 32
      Glyph = 'ABOUT_ANIMATION'
      NumGlyphs = 7
      Interval = 166
      Active = True
      TransparentColor = clFuchsia
    end
    object ExLabel1: TExLabel
      Left = 48
      Top = 16
      Caption = 'Varnelscope 98'
      Font.Color = clWindowText
      Font.Height = -16
      Font.Name = 'Times New Roman'
      Font.Style = [fsBold]
      ParentFont = False
    end
    object Version: TLabel
      Left = 72
      Top = 40
      Caption = 'Deutschsprachige-Version 2.00.3.98'
      Font.Color = clBlack
      Font.Height = -11
      Font.Name = 'MS Sans Serif'
      Font.Style = []
      ParentFont = False
    end
  end
  object OkButton: TBitBtn
    Left = 120
    Top = 184
    Width = 75
    Height = 25
    Caption = '&Ok'
    Default = True
    ModalResult = 1
    TabOrder = 1
  end
end
