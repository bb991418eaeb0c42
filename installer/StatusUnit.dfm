object StatusForm: TStatusForm
  Left = 0
  Top = 0
  BorderIcons = []
  BorderStyle = bsDialog
  Caption = 'Programm wird installiert...'
  ClientHeight = 131
  ClientWidth = 384
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Position = poScreenCenter
  PixelsPerInch = 96
  TextHeight = 13
  object Label1: TLabel
    Left = 8
    Top = 16
    Width = 196
    Height = 19
    Caption = 'Das Programm wird kopiert...'
    Font.Color = clMaroon
    Font.Height = -16
    Font.Name = 'Times New Roman'
    Font.Style = [fsBold]
    ParentFont = False
  end
  object Label4: TLabel
    Left = 8
    Top = 64
    Width = 51
    Height = 13
    Caption = 'Dateiname'
  end
  object Label3: TLabel
    Left = 8
    Top = 104
    Width = 113
    Height = 13
    Caption = 'Insgesamt:'
  end
  object ProgressBar2: TProgressBar
    Left = 128
    Top = 104
    Width = 241
    Height = 16
    Min = 0
    Max = 100
    TabOrder = 0
  end
  object DDEClient: TDdeClientConv
    DdeService = 'ProgMan'
    ConnectMode = ddeAutomatic
  end
end
