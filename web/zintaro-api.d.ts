// Zintaro's converter for pages and for node.

/** One conversion's answer, as the desktop program's window shows it. */
export interface Conversion {
    /** The output text; null leaves the output as it was. */
    text: string | null;
    /** Whether the swap button is enabled; null leaves it as it was. */
    swap: boolean | null;
    /** "Out of range!" is shown before the text is written. */
    warning: boolean;
    /** The error that ends the conversion (a temperature overflow), or null. */
    error: string | null;
}

/** A measure and its units; the array positions are convert's indices. */
export interface Measure {
    name: string;
    units: string[];
}

export interface Converter {
    /**
     * Converts text from one unit of a measure to another, by the indices of
     * units(). Throws TypeError for an index that is no integer or a text
     * that is no string, RangeError for an index beyond 32 bits.
     */
    convert(measure: number, inUnit: number, outUnit: number, text: string): Conversion;
    /** The catalogue: every measure with its units, in order. */
    units(): Measure[];
    /** The decimal separator every text is read and written with. */
    readonly decimalMark: string;
}

export interface LoadOptions {
    /** One ASCII character instead of the separator of the host's locale. */
    decimalMark?: string;
    /** Where the module's files lie, for a page that keeps them elsewhere. */
    locateFile?: (name: string) => string;
}

/** Loads the WebAssembly module; rejects a decimalMark that is not one ASCII character. */
export function load(options?: LoadOptions): Promise<Converter>;
