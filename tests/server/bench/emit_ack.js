// Emit-to-acknowledgement round trips with the reference client, for comparison with ours.
// Usage: node bench/emit_ack.js <url-with-engine-path> <rounds> [caFile]
// Prints "ROUNDTRIP_NS <mean nanoseconds per round trip>".
'use strict';

const fs = require('fs');
const { io } = require('socket.io-client');

const url = new URL(process.argv[2]);
const rounds = parseInt(process.argv[3] || '2000', 10);
const ca = process.argv[4] ? fs.readFileSync(process.argv[4]) : undefined;

const socket = io(url.origin, {
  path: url.pathname,
  transports: ['websocket'],
  auth: { authToken: 'bench' },
  reconnection: false,
  ca,
});

socket.on('connect_error', (err) => { console.error(`connect_error ${err.message}`); process.exit(1); });
socket.on('connect', async () => {
  const once = () => new Promise((resolve) => socket.emit('bench', '{"n":1}', resolve));
  for (let i = 0; i < 200; i++) await once();  // warm-up
  const start = process.hrtime.bigint();
  for (let i = 0; i < rounds; i++) await once();
  const ns = Number(process.hrtime.bigint() - start) / rounds;
  console.log(`ROUNDTRIP_NS ${ns.toFixed(0)}`);
  socket.close();
  process.exit(0);
});
