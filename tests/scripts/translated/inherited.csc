// Inherited calls in translated methods: a parent's constructor, function and destructor
// called by name, and INHERITED alone passing the method's own parameters on; a freed
// object's method still runs and fails at its first member.
type
  TA = class
    N: integer;
    S: string;
    constructor Create(x: integer);
    procedure Show; virtual;
    function Twice(k: integer): integer; virtual;
    procedure Bump(var k: integer; t: string); virtual;
    destructor Destroy; override;
  end;
  TB = class(TA)
    constructor Create(x: integer);
    procedure Show; override;
    function Twice(k: integer): integer; override;
    procedure Bump(var k: integer; t: string); override;
    destructor Destroy; override;
  end;
constructor TA.Create(x: integer);
begin
  N := x;
end;
procedure TA.Show;
begin
  Writeln('A ' + IntToStr(N) + S);
end;
function TA.Twice(k: integer): integer;
begin
  Result := k * 2 + N;
end;
procedure TA.Bump(var k: integer; t: string);
begin
  k := k + 1;
  S := S + t;
end;
destructor TA.Destroy;
begin
  Writeln('A gone');
  inherited Destroy;
end;
constructor TB.Create(x: integer);
begin
  inherited Create(x * 2);
end;
procedure TB.Show;
begin
  inherited Show;
  Writeln('B ' + IntToStr(inherited Twice(5)));
end;
function TB.Twice(k: integer): integer;
begin
  Result := inherited Twice(k) + 1000;
end;
procedure TB.Bump(var k: integer; t: string);
begin
  t := t + '!';
  inherited;
  k := k * 10;
end;
destructor TB.Destroy;
begin
  Writeln('B gone');
  inherited;
  Show;
end;
var b: TB; a: TA; i, k: integer;
begin
  b := TB.Create(3);
  b.Show;
  a := b;
  k := 1;
  for i := 1 to 3 do a.Bump(k, 'x');
  Writeln(IntToStr(k) + ' ' + IntToStr(a.Twice(1)));
  b.Show;
  b.Free;
end.
