 var K: Integer;
 begin
   if IsRep and (FVer >= 100) then Result := R[0] shr 8 else Result := Round(R[0] / 3);
   for K := 2 downto 0 do Result := Result + Length(VarToStr(R[1]));
   begin Result := Result; end;
 end;
