type TProc = procedure of thing;
begin end.
