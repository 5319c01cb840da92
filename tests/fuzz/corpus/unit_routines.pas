unit Seed;
interface
uses SysUtils;
implementation
var Count: Integer;
const Limit = 5;
function Twice(X: Variant): Variant; begin Result := X * 2; end;
procedure Bump(var N: Integer; Step: Integer); begin Inc(N, Step); end;
function Calc(R: Variant): Variant;
var I: Integer; A: array[1..3] of Byte; S: String;
begin
  S := 'a'#13#10'b' + IntToHex($FF, 4);
  for I := 1 to Limit do begin if Odd(I) then Continue; Bump(Count, I); end;
  case Count of 0..2: Result := 0; 6, 7: Result := Twice(R[0]); else Result := -1; end;
  try A[1] := R[0] div 0; except A[2] := 1; end;
  repeat Dec(Count) until Count <= 0;
  while Count < 3 do begin Count := Count + 1; if Count = 2 then Break; end;
  Result := VarArrayOf([Result, Copy(S, 2, 3), Format('%d-%s', [Count, S]), FormatFloat('0.00', R[2])]);
end;
end.
