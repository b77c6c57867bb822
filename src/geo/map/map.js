// The program's map page. Everything it shows comes from the program through orvalogMap.show(scene),
// a value the program builds; the page sends nothing back. Tiles come through the program (the
// orvalog://app/tile/ addresses), which fetches and caches them; when a tile cannot be had, the
// country outlines and the grid shipped with the page stay visible under the missing tiles.
(function () {
    'use strict';

    var GRID_STYLE = [
        { color: '#1b3a6b', weight: 1.6, opacity: 0.75 },
        { color: '#1b3a6b', weight: 0.9, opacity: 0.55 },
        { color: '#1b3a6b', weight: 0.5, opacity: 0.4 }
    ];

    var map = L.map('map', {
        zoomControl: false, // the window's own "+" and "-" buttons zoom the map
        keyboard: false, // the page is no stop of the window's Tab chain
        attributionControl: true,
        preferCanvas: true,
        worldCopyJump: false,
        minZoom: 2,
        maxZoom: 18
    });
    map.attributionControl.setPrefix(false);

    // Under the tiles: the country outlines, seen where a tile is missing.
    map.createPane('offline');
    map.getPane('offline').style.zIndex = 150;
    // Over the tiles: the grid, the worked squares, the path and the stations.
    map.createPane('grid');
    map.getPane('grid').style.zIndex = 410;
    map.getPane('grid').style.pointerEvents = 'none';
    var gridRenderer = L.canvas({ pane: 'grid', padding: 0.2 });

    L.geoJSON(window.orvalogCountries, {
        pane: 'offline',
        interactive: false,
        renderer: L.canvas({ pane: 'offline', padding: 0.2 }),
        style: { color: '#6d6d6d', weight: 1, fill: false }
    }).addTo(map);

    var tiles = null;
    var gridLayer = L.layerGroup().addTo(map);
    var squaresLayer = L.layerGroup().addTo(map);
    var stationLayer = L.layerGroup().addTo(map);
    var legend = null;
    var tilesOk = 0, tilesFailed = 0;
    var offlineText = 'Tiles offline';

    var notice = L.control({ position: 'bottomleft' });
    notice.onAdd = function () {
        var d = L.DomUtil.create('div', 'orvalog-offline');
        d.id = 'offline-notice';
        d.style.display = 'none';
        return d;
    };
    notice.addTo(map);

    function showOffline(offline) {
        var d = document.getElementById('offline-notice');
        d.textContent = offlineText;
        d.style.display = offline ? 'block' : 'none';
        document.body.setAttribute('data-tiles', offline ? 'offline' : 'online');
    }

    function setTiles(source) {
        if (tiles) {
            map.removeLayer(tiles);
            tiles = null;
        }
        if (!source || !source.enabled) {
            showOffline(true);
            return;
        }
        tiles = L.tileLayer('orvalog://app/tile/{z}/{x}/{y}.png', {
            attribution: source.attribution,
            maxZoom: 18,
            minZoom: 2,
            // Only the tiles of the view: no ring of tiles loaded ahead.
            keepBuffer: 0
        });
        tiles.on('tileload', function () {
            ++tilesOk;
            showOffline(false);
        });
        tiles.on('tileerror', function () {
            ++tilesFailed;
            showOffline(true);
        });
        tiles.addTo(map);
    }

    function drawGrid() {
        gridLayer.clearLayers();
        var b = map.getBounds();
        var g = orvalogGrid.grid(b.getSouth(), b.getWest(), b.getNorth(), b.getEast(), map.getZoom());
        g.lines.forEach(function (line) {
            L.polyline(line.points, L.extend({ renderer: gridRenderer, interactive: false },
                                             GRID_STYLE[line.level])).addTo(gridLayer);
        });
        g.labels.forEach(function (label) {
            L.marker([label.lat, label.lon], {
                pane: 'grid',
                interactive: false,
                keyboard: false,
                icon: L.divIcon({ className: 'orvalog-grid-label level' + label.level, html: label.text,
                                  iconSize: null })
            }).addTo(gridLayer);
        });
    }
    map.on('moveend zoomend', drawGrid);

    function setLegend(title, bands) {
        if (legend) {
            map.removeControl(legend);
            legend = null;
        }
        if (!bands || !bands.length)
            return;
        legend = L.control({ position: 'topright' });
        legend.onAdd = function () {
            var d = L.DomUtil.create('div', 'orvalog-legend');
            d.id = 'legend';
            var h = L.DomUtil.create('div', 'title', d);
            h.textContent = title;
            bands.forEach(function (b) {
                var row = L.DomUtil.create('div', 'row', d);
                var sw = L.DomUtil.create('span', 'swatch', row);
                sw.style.background = b.colour;
                var t = L.DomUtil.create('span', 'text', row);
                t.textContent = b.text;
            });
            return d;
        };
        legend.addTo(map);
    }

    function show(scene) {
        offlineText = scene.offlineText || offlineText;
        if (!window.__tilesSet || JSON.stringify(scene.tiles) !== window.__tilesSet) {
            window.__tilesSet = JSON.stringify(scene.tiles);
            setTiles(scene.tiles);
        }
        stationLayer.clearLayers();
        squaresLayer.clearLayers();

        (scene.bands || []).forEach(function (band) {
            band.squares.forEach(function (sq) {
                var bounds = orvalogGrid.squareBounds(sq);
                if (!bounds)
                    return;
                L.rectangle(bounds, { renderer: gridRenderer, interactive: false, color: band.colour,
                                      weight: 2, opacity: 0.8, fillColor: band.colour, fillOpacity: 0.16 }).addTo(squaresLayer);
            });
        });
        setLegend(scene.legendTitle, scene.bands);

        if (scene.path && scene.path.length > 1) {
            L.polyline(scene.path, { renderer: gridRenderer, interactive: false, color: '#c00000',
                                     weight: 2.5, dashArray: '8 5' }).addTo(stationLayer);
        }
        if (scene.own) {
            L.circleMarker([scene.own.lat, scene.own.lon], { renderer: gridRenderer, radius: 6,
                                                            color: '#00007f', weight: 2, fillColor: '#3060ff',
                                                            fillOpacity: 0.9 }).addTo(stationLayer);
            L.marker([scene.own.lat, scene.own.lon], { pane: 'grid', interactive: false, keyboard: false,
                icon: L.divIcon({ className: 'orvalog-station own', html: scene.own.label, iconSize: null })
            }).addTo(stationLayer);
        }
        if (scene.other) {
            // The other station's subsquare, outlined in red as the map has always shown it.
            L.rectangle(scene.other.bounds, { renderer: gridRenderer, interactive: false, color: '#ff0000',
                                             weight: 4, fill: false }).addTo(stationLayer);
            L.marker(scene.other.bounds[1], { pane: 'grid', interactive: false, keyboard: false,
                icon: L.divIcon({ className: 'orvalog-station other', html: scene.other.label, iconSize: null })
            }).addTo(stationLayer);
        }
        var info = document.getElementById('path-info');
        info.textContent = scene.pathText || '';
        info.style.display = scene.pathText ? 'block' : 'none';

        map.setView(scene.centre, scene.zoom, { animate: false });
        drawGrid();
        var shown = ++window.__shown;
        document.body.setAttribute('data-shown', String(shown));
        // The title says the scene is drawn, once the frame that draws it has come (for the program's
        // screenshots and timings; the program itself reads nothing of the page).
        requestAnimationFrame(function () { document.title = 'orvalog-map ' + shown; });
    }

    window.__shown = 0;
    // Before the first scene: the whole of Europe, so that the page is never an empty grey.
    map.setView([45, 10], 4, { animate: false });
    drawGrid();
    showOffline(false);

    window.orvalogMap = {
        show: show,
        state: function () {
            return { shown: window.__shown, tilesOk: tilesOk, tilesFailed: tilesFailed,
                     offline: document.body.getAttribute('data-tiles') === 'offline',
                     zoom: map.getZoom(), centre: [map.getCenter().lat, map.getCenter().lng],
                     squares: squaresLayer.getLayers().length,
                     legend: document.getElementById('legend') ? document.getElementById('legend').innerText : '',
                     path: document.getElementById('path-info').textContent,
                     attribution: map.attributionControl.getContainer().innerText };
        }
    };
})();
