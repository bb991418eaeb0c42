object LangForm: TLangForm
  Left = 0
  Top = 0
  BorderIcons = [biSystemMenu]
  BorderStyle = bsDialog
  Caption = 'Orbelin Install 2.1'
  ClientHeight = 200
  ClientWidth = 221
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Position = poScreenCenter
  PixelsPerInch = 96
  TextHeight = 13
  object ExLabel1: TExLabel
    Left = 16
    Top = 16
    Width = 170
    Height = 20
    Caption = 'Please choose the language:'
    Font.Color = clMaroon
    Font.Height = -16
    Font.Name = 'Times New Roman'
    Font.Style = []
    ParentFont = False
  end
  object ExLabel2: TExLabel
    Left = 16
    Top = 40
    Width = 179
    Height = 20
    Caption = 'Bitte wählen Sie die Sprache:'
    Font.Color = clBlack
    Font.Height = -16
    Font.Name = 'Times New Roman'
    Font.Style = []
    ParentFont = False
  end
  object RadioGroup1: TRadioGroup
    Left = 16
    Top = 72
    Width = 185
    Height = 81
    Caption = 'Language/Sprache'
    TabOrder = 0
  end
  object EngCheck: TRadioButton
    Left = 40
    Top = 96
    Width = 113
    Height = 17
    Caption = 'English'
    Checked = True
    TabOrder = 1
    TabStop = True
  end
  object DeuCheck: TRadioButton
    Left = 40
    Top = 120
    Width = 113
    Height = 17
    Caption = 'Deutsch'
    TabOrder = 2
  end
  object BitBtn1: TBitBtn
    Left = 72
    Top = 168
    Width = 75
    Height = 25
    Caption = '&Ok'
    Default = True
    TabOrder = 3
    OnClick = BitBtn1Click
    Glyph = 'GLYPH_OK'
    NumGlyphs = 2
  end
end
