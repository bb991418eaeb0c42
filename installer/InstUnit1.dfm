object InstForm: TInstForm
  Left = 0
  Top = 0
  BorderIcons = [biSystemMenu]
  BorderStyle = bsDialog
  Caption = 'Orbelin Install 2.1'
  ClientHeight = 221
  ClientWidth = 427
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Position = poScreenCenter
  OnClose = FormClose
  OnCloseQuery = FormCloseQuery
  PixelsPerInch = 96
  TextHeight = 13
  object Label1: TLabel
    Left = 0
    Top = 8
    Width = 425
    Height = 26
    Alignment = taCenter
    AutoSize = False
    Caption = 'Willkommen im Installationsprogramm von'
    Font.Color = clBlack
    Font.Height = -19
    Font.Name = 'Times New Roman'
    Font.Style = [fsBold]
    ParentFont = False
  end
  object Label2: TLabel
    Left = 0
    Top = 36
    Width = 425
    Height = 28
    Alignment = taCenter
    AutoSize = False
    Caption = 'Name'
    Font.Color = clMaroon
    Font.Height = -21
    Font.Name = 'Times New Roman'
    Font.Style = [fsBold]
    ParentFont = False
  end
  object Label3: TLabel
    Left = 8
    Top = 80
    Width = 91
    Height = 15
    Caption = 'Quellverzeichnis:'
    Font.Color = clBlack
    Font.Height = -13
    Font.Name = 'Times New Roman'
    Font.Style = []
    ParentFont = False
  end
  object Label4: TLabel
    Left = 8
    Top = 104
    Width = 83
    Height = 15
    Caption = 'Zielverzeichnis:'
    Font.Color = clBlack
    Font.Height = -13
    Font.Name = 'Times New Roman'
    Font.Style = []
    ParentFont = False
  end
  object Bevel1: TBevel
    Left = 0
    Top = 168
    Width = 427
    Height = 19
    Shape = bsBottomLine
  end
  object Edit1: TEdit
    Left = 120
    Top = 80
    Width = 297
    Height = 21
    OEMConvert = True
    TabOrder = 2
  end
  object Edit2: TEdit
    Left = 120
    Top = 104
    Width = 297
    Height = 21
    OEMConvert = True
    TabOrder = 3
  end
  object AbortBtn: TBitBtn
    Left = 320
    Top = 192
    Width = 97
    Height = 25
    Caption = 'A&bbrechen'
    TabOrder = 1
    OnClick = AbortBtnClick
    Glyph = 'GLYPH_CANCEL'
    NumGlyphs = 2
  end
  object GoOnBtn: TBitBtn
    Left = 216
    Top = 192
    Width = 89
    Height = 25
    Caption = '&Weiter >>>'
    Default = True
    TabOrder = 0
    OnClick = GoOnBtnClick
    Glyph = 'GLYPH_OK'
    NumGlyphs = 2
  end
  object DurchsBtn: TBitBtn
    Left = 120
    Top = 136
    Width = 129
    Height = 25
    Caption = '&Durchsuchen...'
    TabOrder = 4
    OnClick = DurchSBtnClick
    Glyph = 'GLYPH_BROWSE'
    NumGlyphs = 2
  end
end
