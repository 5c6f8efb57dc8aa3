// Material tests on free text (material, or material with name and type).
export const CONCRETE = /beton|concrete|cement|semen|\bcor\b|\brc\b|\bpc\b|fc'?\s?\d/i
export const STEEL = /baja|steel|stahl|\bwf\b|wide flange|galvan/i
export const ASPHALT = /aspal|asphalt|bitum|ac[- ]?wc|ac[- ]?bc|hrs|laston|lataston|hma\b/i
export const AGGREGATE =
  /agregat|aggregate|kelas [abcs]\b|class [abcs]\b|granular|lpa|lpb|crushed|sirtu|gravel|kerikil/i
export const STONE = /batu|stone|masonry|pasangan/i
