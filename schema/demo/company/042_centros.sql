/* Cost centres of the demo company (the screens' "Centro") with their sub-centres
   ("Subc."): administration and sales in each city, and the warehouse. Sub-centres
   of one city are kept to that city's branch; the shared ones serve every branch. */
INSERT INTO PROYECTOS (PROY_COD, PROY_NOM) VALUES ('01', 'Administración');
INSERT INTO PROYECTOS (PROY_COD, PROY_NOM) VALUES ('02', 'Ventas');
INSERT INTO PROYECTOS (PROY_COD, PROY_NOM) VALUES ('03', 'Logística y bodega');
INSERT INTO PROYECTOS (PROY_COD, PROY_NOM) VALUES ('04', 'Proyectos especiales');

INSERT INTO CENTROS (PROY_COD, CENT_COD, CENT_NOM, SUCU_ID) VALUES ('01', '01', 'Gerencia general', 0);
INSERT INTO CENTROS (PROY_COD, CENT_COD, CENT_NOM, SUCU_ID) VALUES ('01', '02', 'Contabilidad y finanzas', 1);
INSERT INTO CENTROS (PROY_COD, CENT_COD, CENT_NOM, SUCU_ID) VALUES ('01', '03', 'Talento humano', 1);
INSERT INTO CENTROS (PROY_COD, CENT_COD, CENT_NOM, SUCU_ID) VALUES ('02', '01', 'Ventas Bogotá', 1);
INSERT INTO CENTROS (PROY_COD, CENT_COD, CENT_NOM, SUCU_ID) VALUES ('02', '02', 'Ventas Medellín', 2);
INSERT INTO CENTROS (PROY_COD, CENT_COD, CENT_NOM, SUCU_ID) VALUES ('02', '03', 'Comercio electrónico', 0);
INSERT INTO CENTROS (PROY_COD, CENT_COD, CENT_NOM, SUCU_ID) VALUES ('03', '01', 'Bodega Bogotá', 1);
INSERT INTO CENTROS (PROY_COD, CENT_COD, CENT_NOM, SUCU_ID) VALUES ('03', '02', 'Bodega Medellín', 2);
INSERT INTO CENTROS (PROY_COD, CENT_COD, CENT_NOM, SUCU_ID) VALUES ('04', '01', 'Apertura tienda Cali', 0);
INSERT INTO CENTROS (PROY_COD, CENT_COD, CENT_NOM, SUCU_ID) VALUES ('04', '02', 'Renovación sistemas', 0);

/* A few assets of the register, to pick on fixed-asset lines. */
INSERT INTO ACTIVOS_FIJOS (ACFJ_COD, ACFJ_DESC, ACFJ_FECING, ACFJ_VRORIG, ACFJ_DEP, ACFJ_ACTIVO)
    VALUES ('AF-0001', 'Computador portátil Lenovo ThinkPad E14', '2025-02-10', 4850000, 'S', 'S');
INSERT INTO ACTIVOS_FIJOS (ACFJ_COD, ACFJ_DESC, ACFJ_FECING, ACFJ_VRORIG, ACFJ_DEP, ACFJ_ACTIVO)
    VALUES ('AF-0002', 'Escritorio en L gerencia con silla ergonómica', '2025-03-03', 2390000, 'S', 'S');
INSERT INTO ACTIVOS_FIJOS (ACFJ_COD, ACFJ_DESC, ACFJ_FECING, ACFJ_VRORIG, ACFJ_DEP, ACFJ_ACTIVO)
    VALUES ('AF-0003', 'Camioneta de reparto Chevrolet NHR placa KLM-482', '2025-06-18', 148900000, 'S', 'S');
INSERT INTO ACTIVOS_FIJOS (ACFJ_COD, ACFJ_DESC, ACFJ_FECING, ACFJ_VRORIG, ACFJ_DEP, ACFJ_ACTIVO)
    VALUES ('AF-0004', 'Impresora multifuncional HP (dada de baja)', '2025-01-15', 1250000, 'N', 'N');
