program Seed;
function Fact(N: Integer): Int64; begin if N <= 1 then Exit(1); Fact := N * Fact(N - 1); end;
begin
  Result := Fact(10) + Trunc(Sqrt(2) * 1000) + Pos('c', 'abc') + Ord(UpCase('q')[1]);
  raise Exception.Create(FloatToStr(Result));
end.
