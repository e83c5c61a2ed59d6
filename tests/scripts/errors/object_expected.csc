// A method type is "procedure of object"; another word after OF is refused.
type TProc = procedure of thing;
begin end.
