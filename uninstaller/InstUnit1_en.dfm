object InstForm: TInstForm
  Left = 0
  Top = 0
  BorderIcons = [biSystemMenu]
  BorderStyle = bsDialog
  Caption = 'Orbelin Deinstall 2.0'
  ClientHeight = 170
  ClientWidth = 427
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Position = poScreenCenter
  OnCreate = FormCreate
  OnClose = FormClose
  OnCloseQuery = FormCloseQuery
  PixelsPerInch = 96
  TextHeight = 13
  object Label1: TLabel
    Left = 0
    Top = 8
    Width = 425
    Height = 25
    Alignment = taCenter
    AutoSize = False
    Caption = 'Wellcome to the deinstallation program of'
    Font.Color = clBlack
    Font.Height = -19
    Font.Name = 'Times New Roman'
    Font.Style = [fsBold]
    ParentFont = False
  end
  object Label2: TLabel
    Left = 0
    Top = 40
    Width = 425
    Height = 33
    Alignment = taCenter
    AutoSize = False
    Caption = 'Name'
    Font.Color = clMaroon
    Font.Height = -24
    Font.Name = 'Times New Roman'
    Font.Style = [fsBold]
    ParentFont = False
  end
  object Label3: TLabel
    Left = 8
    Top = 80
    Width = 113
    Height = 19
    Caption = 'Program directory:'
    Font.Color = clBlack
    Font.Height = -16
    Font.Name = 'Times New Roman'
    Font.Style = []
    ParentFont = False
  end
  object Edit1: TEdit
    Left = 160
    Top = 80
    Width = 257
    Height = 21
    OEMConvert = True
    ReadOnly = True
    TabOrder = 2
  end
  object AbortBtn: TBitBtn
    Left = 328
    Top = 128
    Width = 91
    Height = 25
    Caption = '&Cancel'
    TabOrder = 1
    OnClick = AbortBtnClick
    Glyph = 'GLYPH_CANCEL'
    NumGlyphs = 2
  end
  object GoOnBtn: TBitBtn
    Left = 216
    Top = 128
    Width = 99
    Height = 25
    Caption = '&Go on >>>'
    Default = True
    TabOrder = 0
    OnClick = GoOnBtnClick
    Glyph = 'GLYPH_GO_ON'
    NumGlyphs = 2
  end
end
