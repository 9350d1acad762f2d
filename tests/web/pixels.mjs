// Reads a screenshot's pixels in the page itself (the browser decodes its own PNG), for checks of what
// is on screen at a point, as the desktop's screenshot tests do with their PNG reader.
export async function pixelsOf(page, png) {
  const b64 = Buffer.from(png).toString('base64');
  const { w, h, data } = await page.evaluate(async (src) => {
    const blob = await (await fetch('data:image/png;base64,' + src)).blob();
    const bmp = await createImageBitmap(blob);
    const c = new OffscreenCanvas(bmp.width, bmp.height);
    const g = c.getContext('2d');
    g.drawImage(bmp, 0, 0);
    return { w: bmp.width, h: bmp.height, data: Array.from(g.getImageData(0, 0, bmp.width, bmp.height).data) };
  }, b64);
  return {
    w, h,
    at(x, y) {
      const i = (Math.round(y) * w + Math.round(x)) * 4;
      return [data[i], data[i + 1], data[i + 2]];
    },
    // The share of pixels in a box around (x, y), in CSS pixels scaled to the image, that pass `test`.
    share(cx, cy, halfW, halfH, scale, test) {
      let n = 0, hit = 0;
      for (let y = Math.max(0, (cy - halfH) * scale); y < Math.min(h, (cy + halfH) * scale); ++y)
        for (let x = Math.max(0, (cx - halfW) * scale); x < Math.min(w, (cx + halfW) * scale); ++x) {
          ++n;
          if (test(...this.at(x, y))) ++hit;
        }
      return n ? hit / n : 0;
    },
    distinctColours() {
      const seen = new Set();
      for (let i = 0; i < data.length && seen.size < 1000; i += 4 * 97) seen.add((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]);
      return seen.size;
    },
  };
}

export const bright = (r, g, b) => r > 200 && g > 200 && b > 200;
