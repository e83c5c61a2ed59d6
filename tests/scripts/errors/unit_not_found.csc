program p;
uses Windows;
begin
end.
