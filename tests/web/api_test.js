#!/usr/bin/env node
// The converter's JavaScript interface, as a user gets it: unpacked from
// the npm package and required by node. Its answers must be the batch
// protocol's, line for line, on generated lines; its refusals clear errors.
//
//   node tests/web/api_test.js PACKAGE.tgz ZINTARO-CONVERT-COMMAND LINES.tsv
// The command (the native converter, say) gives the expected answers.
'use strict';
const assert = require('assert');
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const [tarball, command, linesFile] = process.argv.slice(2);
if (!linesFile) {
    console.error('usage: node tests/web/api_test.js PACKAGE.tgz ZINTARO-CONVERT-COMMAND LINES.tsv');
    process.exit(2);
}

const failures = [];
async function check(name, body) {
    try {
        await body();
    } catch (error) {
        failures.push(name + ': ' + (error && error.stack || error));
    }
}

async function main() {
    const unpacked = fs.mkdtempSync(path.join(os.tmpdir(), 'zintaro-api-'));
    try {
        execFileSync('tar', ['-xzf', path.resolve(tarball), '-C', unpacked]);
        const zintaroModule = require(path.join(unpacked, 'package'));
        await run(zintaroModule, command.split(' '));
    } finally {
        fs.rmSync(unpacked, { recursive: true, force: true });
    }
    if (failures.length) {
        console.error(failures.join('\n\n'));
        process.exit(1);
    }
    console.log('JavaScript interface: every check passed');
}

async function run(zintaroModule, [program, ...prefix]) {
    const zintaro = await zintaroModule.load({ decimalMark: '.' });

    await check('the answers of the batch protocol, line for line', () => {
        const input = fs.readFileSync(linesFile);
        const expected = execFileSync(program, [...prefix, '--batch', '--decimal-mark', '.'], { input })
            .toString().split('\n');
        const lines = input.toString().split('\n');
        let compared = 0;
        lines.forEach((line, i) => {
            if (line === '')
                return;
            const [m, a, b, ...rest] = line.split('\t');
            const answer = JSON.parse(expected[i]);
            if ('invalid' in answer)
                return;
            assert.deepStrictEqual(zintaro.convert(Number(m), Number(a), Number(b), rest.join('\t')), answer,
                'line ' + (i + 1) + ': ' + line);
            compared++;
        });
        assert.ok(compared > lines.length / 2, 'only ' + compared + ' lines compared');
    });

    await check('the catalogue as the converter lists it', () => {
        const listed = execFileSync(program, [...prefix, '--list']).toString();
        const measures = zintaro.units();
        assert.strictEqual(measures.length, 10);
        for (const measure of measures) {
            assert.ok(listed.includes(measure.name), measure.name);
            assert.ok(measure.units.length > 1, measure.name);
            for (const unit of measure.units)
                assert.ok(listed.includes(unit), unit);
        }
        assert.ok(measures.some(m => m.units.some(u => /[\u0400-\u04ff]/.test(u))), 'no Cyrillic unit name');
    });

    // Answers the routine gives for what the forms cannot send.
    const edges = [
        ['a measure outside the catalogue', [10, 0, 1, '1'], { text: null, swap: null, warning: false, error: null }],
        ['a negative measure', [-1, 0, 1, '1'], { text: null, swap: null, warning: false, error: null }],
        ['a unit outside the measure', [3, 0, 99, '1'], { text: 'Error!', swap: false }],
        ['a NUL byte in the text', [3, 0, 1, '5\u0000junk'], { text: 'Error!' }],
        ['no number', [3, 0, 1, 'abc'], { text: 'Error!' }],
        ['the temperature overflow', [6, 0, 1, '1e4000'], { error: /./ }],
        ['a Cyrillic text', [3, 0, 1, 'аршин'], { text: 'Error!' }],
    ];
    for (const [name, args, wanted] of edges) {
        await check(name, () => {
            const answer = zintaro.convert(...args);
            assert.deepStrictEqual(Object.keys(answer).sort(), ['error', 'swap', 'text', 'warning']);
            for (const [key, value] of Object.entries(wanted)) {
                if (value instanceof RegExp)
                    assert.match(String(answer[key]), value, key);
                else
                    assert.strictEqual(answer[key], value, key);
            }
        });
    }

    const refusals = [
        ['a fractional index', [1.5, 0, 1, '1'], TypeError],
        ['an index as text', ['3', 0, 1, '1'], TypeError],
        ['NaN', [3, NaN, 1, '1'], TypeError],
        ['an index beyond 32 bits', [3, 0, 2 ** 31, '1'], RangeError],
        ['a text that is a number', [3, 0, 1, 1], TypeError],
        ['no text', [3, 0, 1], TypeError],
    ];
    for (const [name, args, type] of refusals)
        await check('refuses ' + name, () => assert.throws(() => zintaro.convert(...args), type));

    await check('the decimal mark given to load', async () => {
        const comma = await zintaroModule.load({ decimalMark: ',' });
        assert.strictEqual(comma.decimalMark, ',');
        assert.strictEqual(comma.convert(3, 0, 0, '1,5').text, zintaro.convert(3, 0, 0, '1.5').text.replace('.', ','));
        assert.strictEqual(zintaro.decimalMark, '.', 'a second module changed the first');
    });
    for (const mark of ['', ',,', 'é', 5])
        await check('load refuses the mark ' + JSON.stringify(mark),
            () => assert.rejects(zintaroModule.load({ decimalMark: mark }), RangeError));
}

main().catch(error => {
    console.error(error);
    process.exit(1);
});
