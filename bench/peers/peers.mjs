// The JavaScript side of the peer comparison (bench/peers/compare.sh).
//
//   node peers.mjs PREFIX delaunay FILE [RUNS]
//       Triangulates the points of FILE (little-endian float64 x0 y0 x1 y1 ...,
//       written by peer_timing) with delaunator; prints "triangles T" and
//       "delaunator_ms M".
//   node peers.mjs PREFIX rot W H SEED [RUNS]
//       Creates rot-js Uniform and Digger maps of W x H cells from SEED;
//       prints "uniform_ms", "uniform_floor", "digger_ms", "digger_floor".
//   node peers.mjs PREFIX rotloop W H SEED N [RUNS]
//       Times loops of N Uniform maps of W x H cells (seeds SEED, SEED + 1,
//       ...) after warm-up loops; prints "uniform_us", the time per map of the
//       median loop (RUNS loops, default 1).
//
// PREFIX is the folder the packages were installed into (npm --prefix).
// Each timing is the median of RUNS runs (default 15) after warm-up runs, so
// the JIT has compiled the hot code before the clock starts.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const WARM_UP = 5;

function usage() {
  console.error('usage: node peers.mjs PREFIX delaunay FILE [RUNS] | PREFIX rot W H SEED [RUNS] | ' +
                'PREFIX rotloop W H SEED N [RUNS]');
  process.exit(2);
}

function positiveInt(text, min) {
  const v = Number(text);
  if (!Number.isInteger(v) || v < min) usage();
  return v;
}

function medianMs(runs, work) {
  for (let i = 0; i < WARM_UP; i++) work();
  const ms = [];
  for (let i = 0; i < runs; i++) {
    const t0 = process.hrtime.bigint();
    work();
    ms.push(Number(process.hrtime.bigint() - t0) / 1e6);
  }
  ms.sort((a, b) => a - b);
  const m = ms.length >> 1;
  return ms.length % 2 ? ms[m] : (ms[m - 1] + ms[m]) / 2;
}

async function load(prefix, name) {
  const require = createRequire(path.join(path.resolve(prefix), 'package.json'));
  const mod = await import(pathToFileURL(require.resolve(name)).href);
  return mod.default ?? mod;
}

function readPoints(file) {
  const buf = readFileSync(file);
  if (buf.length % 16 !== 0) {
    throw new Error(`${file}: size ${buf.length} is not a whole number of points`);
  }
  const view = new DataView(buf.buffer, buf.byteOffset, buf.length);
  const coords = new Float64Array(buf.length / 8);
  for (let i = 0; i < coords.length; i++) coords[i] = view.getFloat64(8 * i, true);
  return coords;
}

async function delaunay(prefix, args) {
  if (args.length < 1 || args.length > 2) usage();
  const runs = args.length > 1 ? positiveInt(args[1], 1) : 15;
  const Delaunator = await load(prefix, 'delaunator');
  const coords = readPoints(args[0]);
  let triangles = 0;
  const ms = medianMs(runs, () => {
    triangles = new Delaunator(coords).triangles.length / 3;
  });
  console.log(`triangles ${triangles}`);
  console.log(`delaunator_ms ${ms.toFixed(3)}`);
}

async function rot(prefix, args) {
  if (args.length < 3 || args.length > 4) usage();
  const [w, h, seed] = [positiveInt(args[0], 1), positiveInt(args[1], 1), positiveInt(args[2], 0)];
  const runs = args.length > 3 ? positiveInt(args[3], 1) : 15;
  const ROT = await load(prefix, 'rot-js');
  for (const [name, MapType] of [['uniform', ROT.Map.Uniform], ['digger', ROT.Map.Digger]]) {
    let floor = 0;
    const ms = medianMs(runs, () => {
      ROT.RNG.setSeed(seed);  // every run builds the same map
      floor = 0;
      new MapType(w, h).create((x, y, value) => {
        if (value === 0) floor++;
      });
    });
    console.log(`${name}_ms ${ms.toFixed(3)}`);
    console.log(`${name}_floor ${floor}`);
  }
}

async function rotLoop(prefix, args) {
  if (args.length !== 4 && args.length !== 5) usage();
  const [w, h, seed, n] = [positiveInt(args[0], 1), positiveInt(args[1], 1), positiveInt(args[2], 0),
                           positiveInt(args[3], 1)];
  const runs = args.length === 5 ? positiveInt(args[4], 1) : 1;
  const ROT = await load(prefix, 'rot-js');
  let floor = 0;
  let loops = 0;
  const loop = () => {
    for (let i = 0; i < n; i++) {
      ROT.RNG.setSeed(seed + i);
      new ROT.Map.Uniform(w, h).create((x, y, value) => {
        if (value === 0) floor++;
      });
    }
    loops++;
  };
  const us = medianMs(runs, loop) * 1e3 / n;
  console.log(`uniform_us ${us.toFixed(2)}`);
  console.log(`uniform_floor ${Math.round(floor / (loops * n))}`);
}

const [prefix, mode, ...rest] = process.argv.slice(2);
if (!prefix || !mode) usage();
if (mode === 'delaunay') await delaunay(prefix, rest);
else if (mode === 'rot') await rot(prefix, rest);
else if (mode === 'rotloop') await rotLoop(prefix, rest);
else usage();
