# Accepts a state-report or acknowledgement body of the ChatGPT screen link, and nothing else.
def text: type == "string";
def textOrNull: . == null or type == "string";
def whole: type == "number" and . == floor;
def exactly($keys): (keys_unsorted | sort) == ($keys | sort);
def units: [explode[] | if . > 65535 then 2 else 1 end] | add // 0;
def within($n): text and units <= $n;

def row: exactly(["n", "id", "title", "subtitle", "info"]) and (.n | whole and . >= 1 and . <= 5000)
  and (.id | within(40)) and (.title | within(200)) and (.subtitle | within(200)) and (.info | within(200));
def line: exactly(["n", "id", "sku", "name", "quantity", "amount"]) and (.n | whole and . >= 1)
  and (.id | within(40)) and (.sku | within(100)) and (.name | within(200)) and (.quantity | within(20))
  and (.amount | within(40));
def detail: . == null or (exactly(["title", "lines"]) and (.title | within(200))
  and (.lines | type == "array" and length <= 40 and all(within(300))));
def quote: . == null or (exactly(["shown", "customer", "lineCount", "lines", "total"])
  and (.shown | type == "boolean") and (.customer == null or (.customer | within(200)))
  and (.lineCount | whole and . >= 0 and . <= 10000)
  and (.lines | type == "array" and length <= 40 and all(line)) and (.total | within(60)));
def state:
  (has("demo") | not) as $plain
  | (if $plain then exactly(["mode", "modeTitle", "search", "count", "selected", "rows", "detail", "quote", "overlay", "visible"])
     else exactly(["mode", "modeTitle", "search", "count", "selected", "rows", "detail", "quote", "overlay", "visible", "demo"]) and .demo == true end)
  and (.mode | IN("items", "customers", "quotes", "retainerInvoices", "salesOrders", "invoices", "packages",
                  "creditNotes", "paymentsReceived", "salesReturns"))
  and (.modeTitle | within(60)) and (.search | within(200))
  and (.count | whole and . >= 0 and . <= 1000000)
  and (.selected == null or (.selected | whole and . >= 1 and . <= 5000))
  and (.rows | type == "array" and length <= 20 and all(row))
  and (.detail | detail) and (.quote | quote)
  and (.overlay == null or (.overlay | within(60))) and (.visible | type == "boolean");
def ack: (exactly(["seq", "ok"]) or exactly(["seq", "ok", "note"])) and (.seq | whole)
  and (.ok | type == "boolean") and ((has("note") | not) or (.note | within(300)));

(exactly(["id", "state"]) or exactly(["id", "state", "ack"])) and (.id | text) and (.state | state)
  and ((has("ack") | not) or (.ack | ack))
