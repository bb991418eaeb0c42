inherited Kinds: TForm
  // every kind of value the compiler knows
  Caption = 'Gr'#252'n' + #13#10 + '''quoted'''
  Tag = $7FFFFFFF
  Left = -2147483648
  Top = +12
  Ratio = 1.5e-3
  Data = { 0A0B0C }
  Options = [biSystemMenu, biHelp]
  Lines.Strings = (
    'one'
    'two')
  OnClose = CloseHandler
  Bands = <
    item
      Width = 3
    end>
  Empty = nil
  Yes = True
  object Child: TButton
    object Inner: TLabel
    end
  end
end
