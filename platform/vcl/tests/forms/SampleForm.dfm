object SampleForm: TSampleForm
  Caption = 'Zielverzeichnis wählen'
  BorderStyle = bsDialog
  BorderIcons = [biSystemMenu]
  Position = poScreenCenter
  ClientWidth = 400
  ClientHeight = 300
  Font.Name = 'MS Sans Serif'
  Font.Height = -11
  Font.Style = []
  object Label1: TSampleLabel
    Left = 8
    Top = 8
    Caption = 'Quellverzeichnis:'
    Font.Color = clMaroon
    Font.Height = -13
    Font.Name = 'Times New Roman'
    ParentFont = False
    Hint = 'Hier steht die Quelle'
    ShowHint = True
  end
  object Label2: TSampleLabel
    Left = 8
    Top = 32
    Caption = 'Beschriftung 2'
  end
  object Label3: TSampleLabel
    Left = 8
    Top = 56
    Caption = 'Beschriftung 3'
  end
  object Label4: TSampleLabel
    Left = 8
    Top = 80
    Caption = 'Beschriftung 4'
  end
  object Label5: TSampleLabel
    Left = 8
    Top = 104
    Caption = 'Beschriftung 5'
  end
  object Label6: TSampleLabel
    Left = 8
    Top = 128
    Caption = 'Beschriftung 6'
  end
  object Label7: TSampleLabel
    Left = 8
    Top = 152
    Caption = 'Beschriftung 7'
  end
  object Label8: TSampleLabel
    Left = 8
    Top = 176
    Caption = 'Beschriftung 8'
  end
  object Label9: TSampleLabel
    Left = 8
    Top = 200
    Caption = 'Beschriftung 9'
  end
  object Label10: TSampleLabel
    Left = 8
    Top = 224
    Caption = 'Beschriftung 10'
  end
  object OkButton: TSampleButton
    Left = 200
    Top = 8
    Caption = '&Ok'
    TabOrder = 9
    OnClick = OkButtonClick
  end
  object Button2: TSampleButton
    Left = 200
    Top = 34
    Caption = '&Knopf 2'
    TabOrder = 8
  end
  object Button3: TSampleButton
    Left = 200
    Top = 60
    Caption = '&Knopf 3'
    TabOrder = 7
  end
  object Button4: TSampleButton
    Left = 200
    Top = 86
    Caption = '&Knopf 4'
    TabOrder = 6
  end
  object Button5: TSampleButton
    Left = 200
    Top = 112
    Caption = '&Knopf 5'
    TabOrder = 5
  end
  object Button6: TSampleButton
    Left = 200
    Top = 138
    Caption = '&Knopf 6'
    TabOrder = 4
  end
  object Button7: TSampleButton
    Left = 200
    Top = 164
    Caption = '&Knopf 7'
    TabOrder = 3
  end
  object Button8: TSampleButton
    Left = 200
    Top = 190
    Caption = '&Knopf 8'
    TabOrder = 2
  end
  object Button9: TSampleButton
    Left = 200
    Top = 216
    Caption = '&Knopf 9'
    TabOrder = 1
  end
  object Button10: TSampleButton
    Left = 200
    Top = 242
    Caption = '&Knopf 10'
    TabOrder = 0
  end
end
