// A unit in USES that the host does not give stops the script before it runs.
program p;
uses Windows;
begin
end.
