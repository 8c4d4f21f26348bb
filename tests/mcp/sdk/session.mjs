// A session with the real `tarnel --mcp --demo` driven by the reference MCP SDK's stdio client:
// a client that is not ours must initialize, list the tools and call them.
// Usage: node session.mjs <path to tarnel>. Exit 77 when the SDK isn't installed (test skipped).
import assert from "node:assert/strict";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

let Client;
let StdioClientTransport;
try {
  ({ Client } = await import("@modelcontextprotocol/sdk/client/index.js"));
  ({ StdioClientTransport } = await import("@modelcontextprotocol/sdk/client/stdio.js"));
} catch {
  console.log("The MCP SDK isn't installed (scripts/test.sh sets it up); skipped.");
  process.exit(77);
}

const home = mkdtempSync(join(tmpdir(), "tarnel-sdk-"));
const transport = new StdioClientTransport({
  command: process.argv[2],
  args: ["--mcp", "--demo"],
  env: { PATH: process.env.PATH ?? "", XDG_DATA_HOME: join(home, "data"), XDG_CONFIG_HOME: join(home, "config") },
  stderr: "inherit",
});
const client = new Client({ name: "tarnel-sdk-session", version: "1.0.0" });
try {
  await client.connect(transport);
  assert.equal(client.getServerVersion()?.name, "brimmoral-tarnel");
  assert.match(client.getInstructions() ?? "", /match_cabinet_list/);

  const { tools } = await client.listTools();
  assert.deepEqual(tools.map((tool) => tool.name),
                   ["match_cabinet_list", "search_catalog", "estimate_quote", "send_quote_to_tarnel"]);
  assert.equal(tools[1].annotations?.readOnlyHint, true);

  const found = await client.callTool({ name: "search_catalog", arguments: { query: "B30" } });
  assert.equal(found.isError, undefined);
  assert.equal(found.structuredContent.items[0].sku, "B30_WS");

  const matched = await client.callTool({ name: "match_cabinet_list", arguments: { text: "2 B30\n1 SB30_WS" } });
  assert.equal(matched.structuredContent.lines.length, 2);

  const estimate = await client.callTool({
    name: "estimate_quote",
    arguments: { lines: [{ sku: "B30_WS", quantity: 1, unitPrice: 100 }], discountPercent: 10, taxPercent: 6.25, delivery: 50 },
  });
  assert.equal(estimate.structuredContent.total, "145.62");
  assert.equal(JSON.parse(estimate.content[0].text).tax, "5.62");

  const refused = await client.callTool({ name: "estimate_quote", arguments: { lines: [] } });
  assert.equal(refused.isError, true);
  assert.equal(refused.content[0].text, "lines must list at least one SKU and quantity.");

  await client.ping();
  console.log("The SDK's session with tarnel --mcp passed.");
} finally {
  await client.close();
  rmSync(home, { recursive: true, force: true });
}
