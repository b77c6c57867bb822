// The Maidenhead grid of the part of the earth a map shows: the lines of fields (20° x 10°), squares
// (2° x 1°) and subsquares (5' x 2.5'), and a label in the middle of each cell, as plain values, so that
// the program's tests can check them without a map. Which levels are drawn depends on the zoom: a level
// whose cells would be too small to read is left out.
(function (root) {
    'use strict';

    var LEVELS = [
        // w, h: cell size in degrees; lines, labels: the lowest zoom that draws them.
        { name: 'field', w: 20, h: 10, lines: 0, labels: 2 },
        { name: 'square', w: 2, h: 1, lines: 5, labels: 6 },
        { name: 'subsquare', w: 2 / 24, h: 1 / 24, lines: 9, labels: 11 }
    ];
    // Past this many cells a level is not drawn at all, whatever the zoom says (a very wide window).
    var MAX_CELLS = 4000;
    var A = 'A'.charCodeAt(0);

    function clamp(v, lo, hi) { return Math.max(lo, Math.min(hi, v)); }

    // The locator of the cell at (lat, lon) down to `level` (0 field, 1 square, 2 subsquare).
    function locatorOf(lat, lon, level) {
        var x = clamp(lon + 180, 0, 359.999999);
        var y = clamp(lat + 90, 0, 179.999999);
        var text = String.fromCharCode(A + Math.floor(x / 20), A + Math.floor(y / 10));
        if (level >= 1)
            text += String(Math.floor((x % 20) / 2)) + String(Math.floor(y % 10));
        if (level >= 2)
            text += String.fromCharCode(A + Math.floor((x % 2) * 12), A + Math.floor((y % 1) * 24)).toLowerCase();
        return text;
    }

    // Multiples of `step` from `lo` to `hi` (inside the earth's range), as whole cell indices, so that
    // the lines of one level fall exactly on those of the level above.
    function steps(lo, hi, origin, step) {
        var out = [];
        var first = Math.ceil((lo - origin) / step - 1e-9);
        var last = Math.floor((hi - origin) / step + 1e-9);
        for (var i = first; i <= last; ++i)
            out.push(origin + i * step);
        return out;
    }

    // {lines: [[[lat, lon], [lat, lon]], ...], labels: [{lat, lon, text, level}]} for the view.
    function grid(south, west, north, east, zoom) {
        var s = clamp(south, -90, 90), n = clamp(north, -90, 90);
        var w = clamp(west, -180, 180), e = clamp(east, -180, 180);
        var out = { lines: [], labels: [] };
        if (!(n > s) || !(e > w))
            return out;
        var cellsOf = function (lv) { return Math.ceil((e - w) / lv.w + 1) * Math.ceil((n - s) / lv.h + 1); };
        // Only the finest level named at this zoom has labels: its names hold those of the levels
        // above (JN45ab is in JN45, in JN), which would only crowd it.
        var labelled = -1;
        LEVELS.forEach(function (lv, level) {
            if (zoom >= lv.labels && cellsOf(lv) <= MAX_CELLS)
                labelled = level;
        });
        LEVELS.forEach(function (lv, level) {
            if (zoom < lv.lines)
                return;
            if (cellsOf(lv) > MAX_CELLS)
                return;
            steps(w, e, -180, lv.w).forEach(function (lon) {
                out.lines.push({ level: level, points: [[s, lon], [n, lon]] });
            });
            steps(s, n, -90, lv.h).forEach(function (lat) {
                out.lines.push({ level: level, points: [[lat, w], [lat, e]] });
            });
            if (level !== labelled)
                return;
            var x0 = -180 + Math.floor((w + 180) / lv.w) * lv.w;
            var y0 = -90 + Math.floor((s + 90) / lv.h) * lv.h;
            for (var lat = y0; lat < n - 1e-9; lat += lv.h) {
                for (var lon = x0; lon < e - 1e-9; lon += lv.w) {
                    if (lat + lv.h / 2 > 90 || lon + lv.w / 2 > 180)
                        continue;
                    // In the middle of the part of the cell in view: a cell larger than the view still
                    // shows its name.
                    var cLat = (Math.max(lat, s) + Math.min(lat + lv.h, n)) / 2;
                    var cLon = (Math.max(lon, w) + Math.min(lon + lv.w, e)) / 2;
                    var text = locatorOf(lat + lv.h / 2, lon + lv.w / 2, level);
                    out.labels.push({ lat: cLat, lon: cLon, text: text, level: level });
                }
            }
        });
        return out;
    }

    // The south-west and north-east corners of a 4-character square ("JN45"), or null for a text
    // that is not one.
    function squareBounds(square) {
        var t = String(square).toUpperCase();
        if (!/^[A-R][A-R][0-9][0-9]$/.test(t))
            return null;
        var lon = (t.charCodeAt(0) - A) * 20 - 180 + Number(t[2]) * 2;
        var lat = (t.charCodeAt(1) - A) * 10 - 90 + Number(t[3]);
        return [[lat, lon], [lat + 1, lon + 2]];
    }

    root.orvalogGrid = { grid: grid, locatorOf: locatorOf, squareBounds: squareBounds, levels: LEVELS };
})(this);
